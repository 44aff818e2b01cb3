#ifndef LISTMODELCHANGE_H
#define LISTMODELCHANGE_H

#include "model/change.h"

class Match;

namespace QQmlJS {
class SimpleReaderNode;
}

// Builds the rows of the live ListModels of a match anew from the new text of their
// ListElements. The elements make no objects of their own, so they cannot be changed one by
// one: the model is made to hold the rows a fresh load gives it, or the reload falls back to a
// full one when that cannot be done exactly.
class ListModelChange final : public Change
{
public:
    explicit ListModelChange(Match *match);

    void apply(QObject *liveRoot) const override;
    QDebug debug(QDebug debug) const override;
    // The first element of the new text whose text differs from the old one.
    int sourceLine() const override;
    Subject subject() const override;
};

#endif // LISTMODELCHANGE_H
