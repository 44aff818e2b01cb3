#include "engine/qmlobjecttree.h"

#include "engine/qmlobjecttree_p.h"

#include <QtCore/QPointer>
#include <QtQuick/QQuickItem>

#include <type_traits>

// Qt 5.15 private API: the deletion flags of objects, the registry of QML types, anchors, and
// the listeners of items.
#include <private/qqmlmetatype_p.h>
#include <private/qquickanchors_p.h>
#include <private/qquickanchors_p_p.h>
#include <private/qquickitem_p.h>
#include <private/qquickitemchangelistener_p.h>

static_assert(std::is_same<decltype(QObjectData::wasDeleted), uint>::value
                      && std::is_same<decltype(QObjectData::isDeletingChildren), uint>::value
                      && std::is_same<decltype(QObjectData::deleteLaterCalled), uint>::value,
              "QObjectData's deletion flags changed");

bool QmlObjectTree::isDeletedOrQueuedByDestroy(const QObject *object)
{
    return QQmlData::wasDeleted(object);
}

bool QmlObjectTree::isDeletedOrDeleteLaterCalled(const QObject *object)
{
    const QObjectPrivate *d = QObjectPrivate::get(object);
    return d->wasDeleted || d->isDeletingChildren || d->deleteLaterCalled;
}

bool QmlObjectTree::hasLiveQmlData(const QObject *object)
{
    return liveQmlData(object) != nullptr;
}

const QMetaObject *QmlObjectTree::firstNativeQmlClass(const QMetaObject *meta)
{
    for (; meta; meta = meta->superClass()) {
        const QQmlType type = QQmlMetaType::qmlType(meta);
        if (type.isValid() && !type.isComposite())
            break;
    }
    return meta;
}

QObject *QmlObjectTree::createNative(const QMetaObject *meta)
{
    const QQmlType type = QQmlMetaType::qmlType(meta);
    return type.isCreatable() ? type.create() : nullptr;
}

static_assert(std::is_same<decltype(QQuickAnchorsPrivate::item), QQuickItem *>::value,
              "the item of QQuickAnchorsPrivate changed");

QQuickItem *QmlObjectTree::anchoredItem(QQuickAnchors *anchors)
{
    return QQuickAnchorsPrivate::get(anchors)->item;
}

static_assert(std::is_same<decltype(QQuickAnchorLine::item), QQuickItem *>::value,
              "the item of QQuickAnchorLine changed");

bool QmlObjectTree::isAnchored(QQuickAnchors *anchors, AnchorLine line)
{
    switch (line) {
    case AnchorLine::Left:
        return anchors->left().item != nullptr;
    case AnchorLine::Right:
        return anchors->right().item != nullptr;
    case AnchorLine::HorizontalCenter:
        return anchors->horizontalCenter().item != nullptr;
    case AnchorLine::Top:
        return anchors->top().item != nullptr;
    case AnchorLine::Bottom:
        return anchors->bottom().item != nullptr;
    case AnchorLine::VerticalCenter:
        return anchors->verticalCenter().item != nullptr;
    case AnchorLine::Baseline:
        return anchors->baseline().item != nullptr;
    }
    return false;
}

int QmlObjectTree::anchorLineMetaType()
{
    return qMetaTypeId<QQuickAnchorLine>();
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
} // namespace

void QmlObjectTree::addChildItem(QQuickItem *parent, QQuickItem *item,
                                 const std::function<void()> &place,
                                 const std::function<void()> &add)
{
    const PlaceOnArrival placing(parent, item, place);
    if (add)
        add();
    else
        item->setParentItem(parent);
}
