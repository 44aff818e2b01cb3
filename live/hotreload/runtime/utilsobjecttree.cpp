// Utils: objects of the running tree: their interceptors, deletion and place among siblings.

#include "runtime/utils.h"

#include "engine/qmlprivatemembers_p.h"
#include "log/hotreloadlogging.h"
#include "runtime/childitempositions.h"

#include <QtCore/QPointer>

#include <QtQml/QQmlProperty>
#include <QtQuick/QQuickItem>

// Qt 5.15 private QML engine API.
#include <private/qqmldata_p.h>
#include <private/qqmlproperty_p.h>
#include <private/qqmlpropertyvalueinterceptor_p.h>
#include <private/qqmlvaluetypeproxybinding_p.h>
#include <private/qqmlvmemetaobject_p.h>
#include <private/qquickitem_p.h>
#include <private/qquickitemchangelistener_p.h>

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

void Utils::deleteObject(QObject *parent, QObject *object, bool later)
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
    if (later)
        object->deleteLater();
    else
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

namespace {
// Calls place once parent has taken item as a child item: after the item was appended to
// parent's child items, before parent tells that its children changed. The handlers of that
// signal and the bindings on parent's children and data read them with the item at its place.
// What parent and its listeners did on the append (a positioner or a layout marks itself for
// a new layout, a container takes the item as its last) came first; they learn of the move as
// of any restacking.
class PlaceOnArrival : public QQuickItemChangeListener
{
public:
    PlaceOnArrival(QQuickItem *parent, QQuickItem *item, const std::function<void()> &place)
        : m_parent(parent)
        , m_item(item)
        , m_place(place)
    {
        QQuickItemPrivate::get(parent)->addItemChangeListener(this, QQuickItemPrivate::Children);
    }
    ~PlaceOnArrival() override
    {
        if (m_parent)
            QQuickItemPrivate::get(m_parent)->removeItemChangeListener(this,
                                                                       QQuickItemPrivate::Children);
    }
    PlaceOnArrival(const PlaceOnArrival &) = delete;
    PlaceOnArrival &operator=(const PlaceOnArrival &) = delete;

    void itemChildAdded(QQuickItem *, QQuickItem *child) override
    {
        if (child != m_item || !m_place)
            return;
        const std::function<void()> place = std::move(m_place);
        m_place = nullptr;
        place();
    }

private:
    QPointer<QQuickItem> m_parent;
    QQuickItem *m_item;
    std::function<void()> m_place;
};

// Moves item, a child item of parent at current among children (parent's child items), to
// stand reverseIndex counted siblings before the end. False when it stood there.
bool stackAt(QQuickItem *parent, QQuickItem *item, const QList<QQuickItem *> &children, int current,
             int reverseIndex)
{
    // Counted among the other children, from the end: the item must not count itself as one
    // of the siblings that follow it.
    const int position = ChildItemPositions::position(children, current, reverseIndex);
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
    const PlaceOnArrival placing(parent, item, place);
    if (add)
        add();
    else
        item->setParentItem(parent);
}

void Utils::addChildItemAt(QQuickItem *parent, QQuickItem *item, int reverseIndex,
                           const std::function<void()> &add)
{
    // Taken as the last child (not at all when the parent lies in the item's own tree).
    addChildItem(
            parent, item,
            [parent, item, reverseIndex] {
                const QList<QQuickItem *> children = parent->childItems();
                if (!children.isEmpty() && children.constLast() == item)
                    stackAt(parent, item, children, children.size() - 1, reverseIndex);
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
    // Restacking tells nobody but the children: the code that reads the parent's children when
    // they change (a sprite sequence, a tab control) learns of the new order as of any other.
    if (stackAt(parent, item, children, current, reverseIndex))
        emit parent->childrenChanged();
}
