// Utils: objects of the running tree: their interceptors, deletion and place among siblings.

#include "utils.h"

#include "childitempositions.h"
#include "hotreloadlogging.h"
#include "qmlprivatemembers_p.h"

#include <QtQml/QQmlProperty>
#include <QtQuick/QQuickItem>

// Qt 5.15 private QML engine API.
#include <private/qqmldata_p.h>
#include <private/qqmlproperty_p.h>
#include <private/qqmlpropertyvalueinterceptor_p.h>
#include <private/qqmlvaluetypeproxybinding_p.h>
#include <private/qqmlvmemetaobject_p.h>

// Registers interceptor (a Behavior) for property on the interceptor meta-object of object,
// which is made when the object has none. Bindings of the property made while it had no
// interceptor write past the interceptors; from now on their writes must reach it.
void Utils::addInterceptor(QObject *object, const QQmlProperty &property,
                           QQmlPropertyValueInterceptor *interceptor)
{
    QQmlInterceptorMetaObject *meta = QQmlInterceptorMetaObject::get(object);
    if (!meta) {
        QQmlData *data = QQmlData::get(object, true);
        QQmlRefPointer<QQmlPropertyCache> cache = data->propertyCache;
        if (!cache && qmlEngine(property.object()))
            cache = QQmlData::ensurePropertyCache(qmlEngine(property.object()), object);
        // An object that was not made from a document of its own (the object of a grouped
        // property) has the cache of its class, whose meta-object is the class's own: the
        // interceptor's meta-object, which stands in front of that one, takes a cache that
        // adds nothing, or the class's properties would be listed twice.
        if (cache && cache->createMetaObject() == object->metaObject()) {
            cache.adopt(cache->copyAndReserve(0, 0, 0, 0));
            static int counter = 0;
            QmlPrivateMembers::dynamicClassName(cache.data())
                    = QByteArray(object->metaObject()->className()) + "_QML_"
                    + QByteArray::number(++counter);
        }
        meta = new QQmlInterceptorMetaObject(object, cache);
    }
    const QQmlPropertyIndex index = QQmlPropertyPrivate::propertyIndex(property);
    meta->registerInterceptor(index, interceptor);

    QQmlData *data = QQmlData::get(object, false);
    for (QQmlAbstractBinding *binding = data ? data->bindings : nullptr; binding;
         binding = binding->nextBinding()) {
        if (binding->targetPropertyIndex().coreIndex() != index.coreIndex())
            continue;
        QmlPrivateMembers::setCanUseAccessor(binding, false);
        // The bindings of the sub-properties (font.pixelSize) write through the interceptor too.
        if (binding->isValueTypeProxy()) {
            auto *proxy = static_cast<QQmlValueTypeProxyBinding *>(binding);
            for (QQmlAbstractBinding *sub = QmlPrivateMembers::subBindings(proxy); sub;
                 sub = sub->nextBinding())
                QmlPrivateMembers::setCanUseAccessor(sub, false);
        }
    }
}

void Utils::deleteObject(QObject *parent, QObject *object)
{
    if (!object)
        return;
    // The modifier of a grouped property sits on the group's object, its own parent.
    QObject *holder = object->parent() ? object->parent() : parent;
    object->setParent(nullptr);

    auto *interceptor = static_cast<QQmlPropertyValueInterceptor *>(
            object->qt_metacast("org.qt-project.Qt.QQmlPropertyValueInterceptor"));
    if (interceptor && holder && !QQmlData::wasDeleted(holder))
        removeInterceptor(holder, interceptor);
    delete object;
}

void Utils::removeInterceptor(QObject *object, QQmlPropertyValueInterceptor *interceptor)
{
    QQmlInterceptorMetaObject *meta = QQmlInterceptorMetaObject::get(object);
    while (meta) {
        for (QQmlPropertyValueInterceptor **link = &meta->interceptors; *link;
             link = &QmlPrivateMembers::nextInterceptor(*link)) {
            if (*link == interceptor) {
                *link = QmlPrivateMembers::nextInterceptor(interceptor);
                break;
            }
        }
        meta = meta->parent.isT1() ? dynamic_cast<QQmlInterceptorMetaObject *>(meta->parent.asT1())
                                   : nullptr;
    }
}

void Utils::insertChildAt(QQuickItem *parent, QQuickItem *item, int reverseIndex, bool addIfMissing)
{
    if (!parent || !item)
        return;
    // An item is among the child items of its parent item and of no other item.
    const bool isChild = item->parentItem() == parent;
    // Mostly asked of items that already stand where they belong.
    if (isChild && ChildItemPositions::isAt(parent, item, reverseIndex)) {
        qCDebug(logHR) << "Item index already matching.";
        return;
    }
    QList<QQuickItem *> children;
    int current = -1;
    if (isChild) {
        children = parent->childItems();
        current = ChildItemPositions::indexOf(parent, children, item);
    } else {
        if (!addIfMissing)
            return;
        // Taken as the last child (not at all when the parent lies in the item's own tree).
        item->setParentItem(parent);
        children = parent->childItems();
        if (!children.isEmpty() && children.constLast() == item)
            current = children.size() - 1;
    }

    // Counted among the other children, from the end: the item must not count itself as one
    // of the siblings that follow it.
    const int position = ChildItemPositions::position(children, current, reverseIndex);
    qCDebug(logHR) << "Insert item" << item << "to parent" << parent << "at index" << position
                   << "(QML reversed index =" << reverseIndex << ")";
    if (position == current) {
        qCDebug(logHR) << "Item index already matching.";
        return;
    }
    const int others = children.size() - (current >= 0 ? 1 : 0);
    if (others == 0)
        return;
    const auto other = [&](int index) {
        return children.at(current >= 0 && index >= current ? index + 1 : index);
    };
    if (position < others)
        item->stackBefore(other(position));
    else
        item->stackAfter(other(others - 1));
}
