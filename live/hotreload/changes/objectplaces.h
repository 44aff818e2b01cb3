#ifndef OBJECTPLACES_H
#define OBJECTPLACES_H

#include <QtCore/QString>

class Match;
class QObject;
class QQmlProperty;
class QQuickItem;
class QQuickWindow;

namespace QQmlJS {
class SimpleReaderNode;
} // namespace QQmlJS

// Where an object that a change adds or moves stands among its holder's objects: the index it
// goes at among the siblings already there, the item that takes the items of a list, the
// content of a container that places its items by index, and the sibling that must stay where
// the added object goes before it.
class ObjectPlaces
{
public:
    ObjectPlaces() = delete;

    // The position among the siblings that are already live: siblings that follow the node in the
    // document and are added by the same reload come later and must not be counted.
    static int additionReverseIndex(const Match *match, int reverseSiblingIndex);

    // Throws when the object that an added one stands before in the document is no longer among its
    // holder's objects: the holder moved it elsewhere (a stack shows its first page, a bar lays out
    // its items), so no place among the holder's objects is the one a fresh start gives the added
    // object, and the holder, which looked at its objects when it moved them, would not look again.
    static void requireNextSiblingHeld(QObject *liveRoot, QObject *parent, const Match *match);

    // Whether the text of parent gives the property an object: a child written as its value, or for
    // an empty name, a child in the default property.
    static bool givesObjectTo(const QQmlJS::SimpleReaderNode *parent, const QString &boundProperty);

    // The item whose child items a list property holds (an item's data or children, also through an
    // alias of another type's property): an item appended to the list becomes its child item.
    static QQuickItem *childItemsHolder(const QQmlProperty &property);

    // Whether container, the item that takes the items of a parent's default property when that is
    // not the parent itself (a list aliased to an inner item's children), holds nothing but the
    // objects of that property (item aside): the items' places among its children then follow the
    // document.
    static bool holdsSiblingsOnly(QQuickItem *container, QQuickItem *item, QObject *parent,
                                  const QQmlJS::SimpleReaderNode *node);

    // The parent item of an item of a parent's default property, when it holds such items only.
    static QQuickItem *siblingContainer(QQuickItem *item, QObject *parent,
                                        const QQmlJS::SimpleReaderNode *node);

    // Puts item into the content of parent, a container of content items, before the items written
    // after it: the container, its view and whoever reads its content find it there from the first.
    // False when parent is no such container or the item is none of its content items.
    static bool insertIntoContainer(QObject *parent, const QQmlProperty &property, QQuickItem *item,
                                    const QQmlJS::SimpleReaderNode *node);

    // Moves item, a content item of parent, a container of content items, before the items written
    // after it. False when parent is no such container or does not hold the item.
    static bool moveInContainer(QObject *parent, QQuickItem *item,
                                const QQmlJS::SimpleReaderNode *node);

    // Places item among the items written beside it in its parent item (which a list other than the
    // default one gives it, or its container made its content item); that item tells whoever reads
    // its children.
    static void placeInHolderItem(QQuickItem *item, const QQmlJS::SimpleReaderNode *node);

    // The item that holds what a window's default property is given: the item its content item
    // property names, which an application window sets to its content area below its menu bar, or
    // else the window's content item.
    static QQuickItem *windowContentItem(QQuickWindow *window);

    // The reason a list property whose order cannot be changed does not take an object before its
    // objects.
    static QString listOrderFixed(const QQmlProperty &property);
};

#endif // OBJECTPLACES_H
