// Utils: objects of the running tree: their interceptors, deletion and place among siblings.

#include "runtime/utils.h"

#include "engine/qmlbindings.h"
#include "engine/qmlobjecttree.h"
#include "log/hotreloadlogging.h"
#include "runtime/childitempositions.h"

#include <QtQml/QQmlProperty>
#include <QtQuick/QQuickItem>

void Utils::addInterceptor(QObject *object, const QQmlProperty &property,
                           QQmlPropertyValueInterceptor *interceptor)
{
    QmlBindings::addInterceptor(object, property, interceptor);
}

void Utils::deleteObject(QObject *parent, QObject *object, bool later)
{
    if (!object)
        return;
    // The modifier of a grouped property sits on the group's object, its own parent.
    QObject *holder = object->parent() ? object->parent() : parent;
    object->setParent(nullptr);

    auto *interceptor = static_cast<QQmlPropertyValueInterceptor *>(
            object->qt_metacast("org.qt-project.Qt.QQmlPropertyValueInterceptor"));
    if (interceptor && holder && !QmlObjectTree::isDeletedOrQueuedByDestroy(holder))
        removeInterceptor(holder, interceptor);
    if (later)
        object->deleteLater();
    else
        delete object;
}

void Utils::removeInterceptor(QObject *object, QQmlPropertyValueInterceptor *interceptor)
{
    QmlBindings::removeInterceptor(object, interceptor);
}

namespace {
// Moves item, a child item of parent at current among children (parent's child items), to
// stand at position among the other children (reverseIndex counted siblings before the end).
// False when it stood there.
bool stackAt(QQuickItem *parent, QQuickItem *item, const QList<QQuickItem *> &children, int current,
             int position, int reverseIndex)
{
    qCDebug(logHR) << "Insert item" << item << "to parent" << parent << "at index" << position
                   << "(QML reversed index =" << reverseIndex << ")";
    if (position == current) {
        qCDebug(logHR) << "Item index already matching.";
        return false;
    }
    const int others = children.size() - (current >= 0 ? 1 : 0);
    if (others == 0)
        return false;
    const auto other = [&](int index) {
        return children.at(current >= 0 && index >= current ? index + 1 : index);
    };
    if (position < others)
        item->stackBefore(other(position));
    else
        item->stackAfter(other(others - 1));
    return true;
}
} // namespace

void Utils::addChildItem(QQuickItem *parent, QQuickItem *item, const std::function<void()> &place,
                         const std::function<void()> &add)
{
    if (!parent || !item)
        return;
    QmlObjectTree::addChildItem(parent, item, place, add);
}

void Utils::addChildItemAt(QQuickItem *parent, QQuickItem *item, int reverseIndex,
                           const std::function<void()> &add)
{
    // Taken as the last child (not at all when the parent lies in the item's own tree).
    addChildItem(
            parent, item,
            [parent, item, reverseIndex] {
                const QList<QQuickItem *> children = parent->childItems();
                if (children.isEmpty() || children.constLast() != item)
                    return;
                const int position
                        = ChildItemPositions::appendedPosition(parent, children, reverseIndex);
                stackAt(parent, item, children, children.size() - 1, position, reverseIndex);
                ChildItemPositions::stacked(parent, item, position);
            },
            add);
}

void Utils::insertChildAt(QQuickItem *parent, QQuickItem *item, int reverseIndex, bool addIfMissing)
{
    if (!parent || !item)
        return;
    // An item is among the child items of its parent item and of no other item.
    if (item->parentItem() != parent) {
        if (addIfMissing)
            addChildItemAt(parent, item, reverseIndex);
        return;
    }
    // Mostly asked of items that already stand where they belong.
    if (ChildItemPositions::isAt(parent, item, reverseIndex)) {
        qCDebug(logHR) << "Item index already matching.";
        return;
    }
    const QList<QQuickItem *> children = parent->childItems();
    const int current = ChildItemPositions::indexOf(parent, children, item);
    // Counted among the other children, from the end: the item must not count itself as one
    // of the siblings that follow it.
    const int position = ChildItemPositions::position(children, current, reverseIndex);
    // Restacking tells nobody but the children: the code that reads the parent's children when
    // they change (a sprite sequence, a tab control) learns of the new order as of any other.
    if (stackAt(parent, item, children, current, position, reverseIndex))
        emit parent->childrenChanged();
}
