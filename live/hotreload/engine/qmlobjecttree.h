#ifndef QMLOBJECTTREE_H
#define QMLOBJECTTREE_H

// The state the QML engine keeps of the objects of the running tree: whether they are gone or
// going, the C++ classes they were made of, the items their anchors move, and the child
// items their parents take.

#include <functional>

class QMetaObject;
class QObject;
class QQuickAnchors;
class QQuickItem;

namespace QmlObjectTree {

// Whether QML takes the object for gone: null, in its destruction, or queued for deletion by
// its destroy(). An object given to deleteLater() in C++ is not gone for QML.
bool isDeletedOrQueuedByDestroy(const QObject *object);
// Whether the object is in its destruction or is to be deleted at the event loop's next turn
// (deleteLater() was called on it, by destroy() or from C++).
bool isDeletedOrDeleteLaterCalled(const QObject *object);

// Whether the object has QML data and is not being deleted.
bool hasLiveQmlData(const QObject *object);

// The first class of meta's chain that QML knows as a C++ type, past the meta-objects of
// documents; null when none.
const QMetaObject *firstNativeQmlClass(const QMetaObject *meta);

// A new object of the C++ type that QML knows for meta; null when that type cannot be created.
QObject *createNative(const QMetaObject *meta);

// The item that the anchors move.
QQuickItem *anchoredItem(QQuickAnchors *anchors);

// The lines of a group of anchors.
enum class AnchorLine { Left, Right, HorizontalCenter, Top, Bottom, VerticalCenter, Baseline };

// Whether the line of the anchors is anchored to an item.
bool isAnchored(QQuickAnchors *anchors, AnchorLine line);

// The meta type of an anchor line (the value of anchors.left, anchors.top...).
int anchorLineMetaType();

// Adds item to parent's child items by add (setting its parent item when not given), and calls
// place as soon as parent holds it: before parent tells that its children changed.
void addChildItem(QQuickItem *parent, QQuickItem *item, const std::function<void()> &place,
                  const std::function<void()> &add);

} // namespace QmlObjectTree

#endif // QMLOBJECTTREE_H
