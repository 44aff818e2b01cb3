#ifndef OBJECTCHANGE_H
#define OBJECTCHANGE_H

#include "model/change.h"
#include "model/objectdiff.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

class QObject;
class QQmlEngine;
class QQuickItem;

// Adds, removes, moves or re-creates one object of the running tree (with everything inside
// it).
class ObjectChange final : public Change
{
public:
    explicit ObjectChange(Match *match);

    int priority() const override;
    void apply(QObject *liveRoot) const override;
    QDebug debug(QDebug debug) const override;
    Subject subject() const override;
    ChangedObject changedObject() const override;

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
    // A move of an object that keeps its parent and stands where the new text puts it among its
    // siblings when its change runs: the siblings placed around it give it its new index. An
    // item among its parent's child items is left where it stands.
    bool staysInPlace = false;

private:
    struct Addition;
    // The steps of addToParent: the object made (or the component for a property that takes
    // one), put where the text puts it, its ids declared in the file's context.
    void makeObject(Addition *addition, QQmlEngine *engine) const;
    void placeObject(Addition *addition, int reverseIndex) const;
    // A property value source or interceptor, on the property it modifies.
    void addModifier(Addition *addition) const;
    // Into the property the text gives it (or the default one), in its place among the others.
    void writeToProperty(const Addition &addition, int reverseIndex) const;
    void declareIds(const Addition &addition, QObject *liveRoot) const;

    // The steps of moveObject(): the parent the object moves to (null when none is found;
    // throws when several are and none holds the item), then the move among a non-visual
    // object's siblings or an item's.
    QObject *newParentOf(QObject *liveRoot, QQuickItem *item) const;
    void moveNonVisual(QObject *parent, QObject *object) const;
    void moveItem(QObject *parent, QQuickItem *item) const;
    // The item whose child items the parent's items are: the parent itself, or a window's
    // content item (a window of the application components, its panel's content); null for
    // none.
    static QQuickItem *itemsHolderOf(QObject *parent);

    // The reverse index an added object is put at among the siblings present.
    int placedIndex() const;
    int additionIndex(const Match *match, int reverseIndex) const;
};

#endif // OBJECTCHANGE_H
