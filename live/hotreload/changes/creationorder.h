#ifndef CREATIONORDER_H
#define CREATIONORDER_H

#include <QtCore/QList>

class QObject;
class QQmlProperty;
class QQuickItem;

namespace QQmlJS {
class SimpleReaderNode;
} // namespace QQmlJS

// Where a fresh load puts an object among the objects of its holder. A fresh load makes the
// objects of an object in this order: those of its properties other than the default one
// (modifiers, states, transitions, an object property), the binding written last first and the
// objects of one list in the order written; then those of its default property in the order
// written; after them the attached objects of its bindings (Component.onCompleted), then the
// objects of its grouped properties (a border's pen), then what it makes once complete (a rich
// Text's document), and last the context that a Loader hands the object it made. What its
// type's constructor and documents make comes before all of those.
class CreationOrder
{
public:
    CreationOrder() = delete;

    // Moves object, a new child of holder made from node, to where a fresh load makes it among
    // the holder's children, and among the holder's resources when it is in them.
    static void place(QObject *holder, QObject *object, const QQmlJS::SimpleReaderNode *node);
    // Moves item, a child item given to a list of its parent other than the default one
    // (children: [ ... ]), before the child items that a fresh load makes after it, or when
    // none is there, after those it makes before it. False when it stood there.
    static bool placeItem(QQuickItem *item, const QQmlJS::SimpleReaderNode *node);
    // How a write to a list went: the list holds the object at its place, or holds it where it
    // cannot be put in order, or could not take it.
    enum class ListWrite { Placed, OrderFixed, Failed };
    // Writes object, made from node's binding (or moved there), to the list property, before
    // the objects that the binding's list holds after it. When it does not go last, the list is
    // filled again in order: whoever reads the list as it changes never finds the object
    // anywhere but at its place.
    static ListWrite writeInList(const QQmlProperty &property, QObject *object,
                                 const QQmlJS::SimpleReaderNode *node);
    // The index in entries, a holder's objects in order, before which a fresh load puts the
    // object made from node: that of the first entry made after it, or entries.size().
    static int indexBefore(const QList<QObject *> &entries, const QQmlJS::SimpleReaderNode *node);
    // How many of the objects of the holders (and of nobody else) that node's default-property
    // siblings after it made are no items (a Timer, a Connections, a Component): they count
    // among the siblings after it in the text, and never among the items it stands before.
    static int objectsAfter(const QQmlJS::SimpleReaderNode *node, const QList<QObject *> &holders);

    // Forgets what the placing of one reload's objects kept of the holders and the text.
    static void forgetKept();
};

#endif // CREATIONORDER_H
