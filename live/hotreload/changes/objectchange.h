#ifndef OBJECTCHANGE_H
#define OBJECTCHANGE_H

#include "model/change.h"
#include "model/objectdiff.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

class QObject;

// Adds, removes, moves or re-creates one object of the running tree (with everything inside
// it).
class ObjectChange final : public Change
{
public:
    explicit ObjectChange(Match *match);

    int priority() const override;
    void apply(QObject *liveRoot) const override;
    QDebug debug(QDebug debug) const override;

    // Creates the object of the match's new node and puts it into parent, at reverseIndex
    // among its siblings.
    void addToParent(QObject *liveRoot, QObject *parent, const Match *match,
                     int reverseIndex) const;
    // Takes object out of its parent and deletes it.
    void removeObject(QObject *liveRoot, QObject *object) const;
    // The removed object is made by a component that its holder's property takes (a view's
    // delegate): the component is left for the object the new text gives the property in its
    // place, which replaces it; without one the removal cannot be applied. False when the
    // removed object is no such one.
    bool removeComponentContent(QObject *liveRoot) const;
    // Puts object at its new place.
    void moveObject(QObject *liveRoot, QObject *object) const;

    ObjectDiff::DiffKind kind = ObjectDiff::UNKNOWN;
    QString boundProperty;
    QString inlineComponentName;
    QStringList parentIds; // the new parent for additions and moves, the old one for removals
    int reverseSiblingIndex = 0;
    // For an object put among default-property siblings that move in the same reload: the
    // number of siblings that stand after it in the parent when its change runs, counted so that
    // it ends up where the new text puts it. -1 when the object is placed by reverseSiblingIndex
    // among siblings that stand in the new order already.
    int liveReverseSiblingIndex = -1;
    bool parentChanged = true;

private:
    // The reverse index an added object is put at among the siblings present.
    int placedIndex() const;
    int additionIndex(const Match *match, int reverseIndex) const;
};

#endif // OBJECTCHANGE_H
