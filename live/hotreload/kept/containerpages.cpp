#include "kept/containerpages.h"

#include "engine/qmlprivatemembers.h"
#include "kept/viewplaces.h"
#include "runtime/runtimelookup.h"

#include <QtQml/QQmlComponent>
#include <QtQuick/QQuickItem>

// Qt 5.15 private: the delegate model a repeater makes its items from, the item a flickable
// holds its content in.
#include <private/qqmldelegatemodel_p.h>
#include <private/qquickflickable_p.h>
#include <private/qquickrepeater_p.h>

namespace {

// QtQuick does not export the repeater's class: it is known by name, and used through its
// meta-object.
bool isRepeater(const QObject *object)
{
    return RuntimeLookUp::inheritsNative(object, "QQuickRepeater");
}

int countOf(QObject *object)
{
    return object->property("count").toInt();
}

// The item a Container puts the items of its content in: its content item, or the item in
// which a view as its content item shows them.
QQuickItem *contentHolder(QObject *container)
{
    auto *content = container->property("contentItem").value<QQuickItem *>();
    if (auto *flickable = qobject_cast<QQuickFlickable *>(content))
        return flickable->contentItem();
    return content;
}

} // namespace

QObject *ContainerPages::containerOf(QObject *repeater)
{
    auto *item = isRepeater(repeater) ? RuntimeLookUp::nativeCast<QQuickItem>(repeater) : nullptr;
    QQuickItem *holder = item ? item->parentItem() : nullptr;
    // The content item, or the view that shows the content, stands in the Container.
    QQuickItem *above = holder ? holder->parentItem() : nullptr;
    for (int depth = 0; above && depth < 2; ++depth, above = above->parentItem()) {
        if (RuntimeLookUp::inheritsNative(above, "QQuickContainer")
            && contentHolder(above) == holder)
            return above;
    }
    return nullptr;
}

void ContainerPages::takeOut(QObject *repeater, int first, int count)
{
    QObject *container = containerOf(repeater);
    if (!container)
        return;
    for (int row = first; row < first + count; ++row) {
        QQuickItem *item = itemAt(repeater, row);
        for (int index = 0, held = item ? countOf(container) : 0; index < held; ++index) {
            if (ContainerPages::itemAt(container, index) != item)
                continue;
            QQuickItem *taken = nullptr;
            QMetaObject::invokeMethod(container, "takeItem", Q_RETURN_ARG(QQuickItem *, taken),
                                      Q_ARG(int, index));
            break;
        }
    }
}

bool ContainerPages::renewDelegate(QObject *repeater, QQmlComponent *delegate)
{
    QObject *container = containerOf(repeater);
    if (!container)
        return false;
    auto *own = static_cast<QQuickRepeater *>(repeater);
    auto *delegates = qobject_cast<QQmlDelegateModel *>(QmlPrivateMembers::repeaterModel(own));
    // A model the project gives the repeater (a DelegateModel) has a delegate of its own.
    const QVariant given = QmlPrivateMembers::repeaterDataSource(own);
    if (!delegates || qobject_cast<QQmlInstanceModel *>(given.value<QObject *>()))
        return false;
    if (delegates->delegate() == delegate)
        return true;
    // The view that shows the Container's items shows the same row, the current one with the
    // focus, as when it made that row current, and a highlight made for the new items.
    const ViewPlaces places(container->property("contentItem").value<QObject *>());
    takeOut(repeater, 0, countOf(repeater));
    // The delegate model tells the repeater that its rows are made anew: the repeater lets its
    // items go and makes the new ones, which join the Container.
    delegates->setDelegate(delegate);
    QMetaObject::invokeMethod(repeater, "delegateChanged");
    places.restore();
    return true;
}

QObject *ContainerPages::repeaterOf(QQuickItem *item, int *row)
{
    QQuickItem *parent = item ? item->parentItem() : nullptr;
    if (!parent)
        return nullptr;
    const QList<QQuickItem *> siblings = parent->childItems();
    for (QQuickItem *sibling : siblings) {
        if (!isRepeater(sibling))
            continue;
        for (int index = 0, count = countOf(sibling); index < count; ++index) {
            if (ContainerPages::itemAt(sibling, index) == item) {
                *row = index;
                return sibling;
            }
        }
    }
    return nullptr;
}

QQuickItem *ContainerPages::itemAt(QObject *holder, int index)
{
    QQuickItem *item = nullptr;
    if (holder && index >= 0 && index < countOf(holder))
        QMetaObject::invokeMethod(holder, "itemAt", Q_RETURN_ARG(QQuickItem *, item),
                                  Q_ARG(int, index));
    return item;
}
