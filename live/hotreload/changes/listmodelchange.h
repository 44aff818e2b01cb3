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

    // Whether the node is an element of a ListModel, directly or in a list role of another
    // element.
    static bool isModelElement(const QQmlJS::SimpleReaderNode &node);
    // The match of the ListModel that holds the elements of the match, or null when the match
    // holds no element of a model.
    static Match *modelOf(const Match *match);

    void apply(QObject *liveRoot) const override;
    QDebug debug(QDebug debug) const override;
    // The first element of the new text whose text differs from the old one.
    int sourceLine() const override;
};

#endif // LISTMODELCHANGE_H
