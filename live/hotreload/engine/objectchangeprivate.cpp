/*
 * Reaches through Qt's private d-pointers to edit an object's bindings, child order and resource
 * order in place, where the public API would detach and re-add objects. The static assertions turn
 * a changed member type into a build error. Replacement and reordering both write straight into
 * the parent's own lists, so indexes are checked or clamped before each move. Signal notification
 * takes two steps: a method is turned into a signal index, and that index is then passed to the
 * engine's notifier. Only disableBindings accepts a null object.
 */
#include "engine/objectchangeprivate.h"

#include <QtCore/QMetaMethod>
#include <QtQml/QQmlListReference>
#include <QtQuick/QQuickItem>

#include <type_traits>

// Qt 5.15 private: the children of objects and the resources of items, an object's bindings,
// the anchors of an item, signal indexes and the engine's notifications.
#include <private/qmetaobject_p.h>
#include <private/qobject_p.h>
#include <private/qqmlabstractbinding_p.h>
#include <private/qqmldata_p.h>
#include <private/qqmlnotifier_p.h>
#include <private/qqmlpropertyvalueinterceptor_p.h>
#include <private/qquickitem_p.h>

namespace ObjectChangePrivate {

// The members as this file uses them; a Qt whose members differ fails to build here.
static_assert(std::is_same<decltype(QQmlData::bindings), QQmlAbstractBinding *>::value,
              "QQmlData::bindings changed");
static_assert(std::is_same<decltype(QQuickItemPrivate::_anchors), QQuickAnchors *>::value,
              "QQuickItemPrivate::_anchors changed");
static_assert(std::is_same<decltype(QObjectPrivate::children), QObjectList>::value,
              "QObjectPrivate::children changed");
static_assert(std::is_same<decltype(QQuickItemPrivate::extra),
                           QLazilyAllocated<QQuickItemPrivate::ExtraData>>::value
                      && std::is_same<decltype(QQuickItemPrivate::ExtraData::resourcesList),
                                      QObjectList>::value,
              "QQuickItemPrivate's resources changed");

void disableBindings(QObject *object)
{
    QQmlData *data = object ? QQmlData::get(object) : nullptr;
    // DontRemoveBinding keeps each binding linked to the object, so nextBinding() still leads to
    // the rest of the chain.
    for (QQmlAbstractBinding *binding = data ? data->bindings : nullptr; binding;
         binding = binding->nextBinding())
        binding->setEnabled(false, QQmlPropertyData::DontRemoveBinding);
}

QObject *anchorsOf(QQuickItem *item)
{
    return QQuickItemPrivate::get(item)->_anchors;
}

void takePlaceOf(QObject *old, QObject *replacement)
{
    QObject *parent = old->parent();
    if (!parent || replacement->parent() != parent) {
        old->setParent(nullptr);
        return;
    }
    QObjectList &children = QObjectPrivate::get(parent)->children;
    // Both positions are read while the old object is still listed; once it is detached, its place
    // among the children can't be found.
    const int childIndex = children.indexOf(old);
    auto *item = qobject_cast<QQuickItem *>(parent);
    QQuickItemPrivate *itemPrivate = item ? QQuickItemPrivate::get(item) : nullptr;
    // The extra data is allocated lazily, so it is dereferenced only after the check; -1 skips the
    // resource step below.
    const int resourceIndex = itemPrivate && itemPrivate->extra.isAllocated()
            ? itemPrivate->extra->resourcesList.indexOf(old)
            : -1;

    old->setParent(nullptr);
    if (childIndex >= 0) {
        const int from = children.indexOf(replacement);
        // The list is already one shorter here. With [a, old, b, new], detaching leaves [a, b,
        // new] and move(2, 1) gives [a, new, b]. If old was last, its index equals the new size,
        // and qMin brings it back to the last entry.
        if (from >= 0)
            children.move(from, qMin(childIndex, children.size() - 1));
    }
    if (resourceIndex >= 0) {
        // Appended through the list, which follows the object's destruction; then moved.
        QQmlListReference(item, "resources").append(replacement);
        QObjectList &resources = itemPrivate->extra->resourcesList;
        // Clearing the parent does not touch the resources list, so the old entry is removed by
        // hand, before the replacement's index is looked up.
        resources.removeAll(old);
        const int from = resources.indexOf(replacement);
        if (from >= 0)
            resources.move(from, qMin(resourceIndex, resources.size() - 1));
    }
}

QList<QObject *> resourcesOf(QQuickItem *item)
{
    QQuickItemPrivate *itemPrivate = QQuickItemPrivate::get(item);
    // The caller gets its own list value, which later moves in the item do not reorder.
    return itemPrivate->extra.isAllocated() ? itemPrivate->extra->resourcesList : QObjectList();
}

static void moveAmong(QObjectList &list, QObject *object, int to)
{
    const int from = list.indexOf(object);
    // Unlike takePlaceOf, this does not clamp: with three entries, 0 to 2 are accepted and 3 does
    // nothing.
    if (from >= 0 && to >= 0 && to < list.size())
        list.move(from, to);
}

void moveAmongChildren(QObject *holder, QObject *object, int to)
{
    moveAmong(QObjectPrivate::get(holder)->children, object, to);
}

void moveAmongResources(QQuickItem *item, QObject *object, int to)
{
    QQuickItemPrivate *itemPrivate = QQuickItemPrivate::get(item);
    if (itemPrivate->extra.isAllocated())
        moveAmong(itemPrivate->extra->resourcesList, object, to);
}

QQmlPropertyValueInterceptor *interceptorOf(QObject *object, const QQmlProperty &property)
{
    // The interceptor is not a QObject base, so it is asked for by interface id, which yields a
    // pointer already adjusted to that base.
    auto *interceptor = static_cast<QQmlPropertyValueInterceptor *>(
            object->qt_metacast("org.qt-project.Qt.QQmlPropertyValueInterceptor"));
    // This changes the object, so the call is more than a query.
    if (interceptor)
        interceptor->setTarget(property);
    return interceptor;
}

int objectSignalIndex(QObject *object, const QMetaMethod &signal)
{
    return QObjectPrivate::get(object)->signalIndex(signal.methodSignature().constData());
}

void notifyListeners(QObject *object, int signalIndex)
{
    // Passing false looks the data up without creating it.
    if (QQmlData *data = QQmlData::get(object, false)) {
        if (!QQmlData::wasDeleted(object))
            QQmlNotifier::notify(data, signalIndex);
    }
}

} // namespace ObjectChangePrivate
