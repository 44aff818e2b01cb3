#include "kept/repeaterrows.h"

#include "engine/qmlprivatemembers.h"
#include "engine/viewsprivate.h"
#include "runtime/runtimelookup.h"

#include <QtQml/QQmlComponent>
#include <QtQuick/QQuickItem>

// Qt 5.15 private: the repeater and the delegate model it makes its items from.
#include <private/qqmldelegatemodel_p.h>
#include <private/qquickrepeater_p.h>

namespace {

// The delegate model the Repeater made for itself from its model property; null when the
// project gives it one.
QQmlDelegateModel *ownDelegates(QQuickRepeater *repeater)
{
    if (qobject_cast<QQmlInstanceModel *>(
                QmlPrivateMembers::repeaterDataSource(repeater).value<QObject *>()))
        return nullptr;
    return qobject_cast<QQmlDelegateModel *>(QmlPrivateMembers::repeaterModel(repeater));
}

// Whether the Repeater holds an item for each of its rows: none is still being made.
bool holdsAllItems(QObject *repeater)
{
    const int count = repeater->property("count").toInt();
    for (int row = 0; row < count; ++row) {
        QQuickItem *item = nullptr;
        QMetaObject::invokeMethod(repeater, "itemAt", Q_RETURN_ARG(QQuickItem *, item),
                                  Q_ARG(int, row));
        if (!item)
            return false;
    }
    return true;
}

} // namespace

RepeaterRows::Repeaters RepeaterRows::handOver(QObject *root, QQmlComponent *old,
                                               QQmlComponent *component)
{
    Repeaters given;
    if (!root || !old || !component)
        return given;
    RuntimeLookUp::iterateViews(root, [&](QObject *object) {
        // QtQuick does not export the repeater's class: it is known by name.
        if (!RuntimeLookUp::inheritsNative(object, "QQuickRepeater"))
            return;
        QQmlDelegateModel *delegates = ownDelegates(static_cast<QQuickRepeater *>(object));
        if (!delegates || delegates->delegate() != old || !ViewsPrivate::isComplete(delegates)
            || !holdsAllItems(object))
            return;
        ViewsPrivate::giveDelegate(delegates, component);
        given.append(object);
    });
    return given;
}

void RepeaterRows::announce(const Repeaters &repeaters)
{
    for (const QPointer<QObject> &repeater : repeaters) {
        if (repeater)
            QMetaObject::invokeMethod(repeater, "delegateChanged");
    }
}
