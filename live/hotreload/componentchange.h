#ifndef COMPONENTCHANGE_H
#define COMPONENTCHANGE_H

#include "change.h"

#include <QtCore/QString>

// Replaces a live component by one compiled from the new text of the object it creates. The
// match is that of the holder: the object that declares or holds the component.
class ComponentChange : public Change
{
public:
    explicit ComponentChange(Match *match);

    void apply(QObject *liveRoot) const override;

    QDebug debug(QDebug debug) const override;
    // The line of the new content object.
    int sourceLine() const override;

    QString source; // the new text of the object the component creates
    QString boundProperty; // the holder's property that takes the component, if any
};

#endif // COMPONENTCHANGE_H
