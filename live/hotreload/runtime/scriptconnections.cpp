/*
 * Disconnects the signal connections made by script code of an object that is about to be removed.
 * Senders are found by walking the live tree, and a connection is picked when its maker lies
 * within the removed object.
 */
#include "runtime/scriptconnections.h"

#include "engine/qmlobjecttree.h"
#include "engine/qmlsignals.h"
#include "runtime/runtimelookup.h"

#include <QtCore/QVector>
#include <QtQml/QJSEngine>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>

namespace {

bool isWithin(QObject *object, QObject *removed)
{
    for (QObject *up = object; up; up = up->parent()) {
        if (up == removed)
            return true;
    }
    // An item can lie under removed through its visual parent alone, so both parent chains are
    // climbed.
    for (QQuickItem *up = qobject_cast<QQuickItem *>(object); up; up = up->parentItem()) {
        if (up == removed)
            return true;
    }
    return false;
}

} // namespace

void ScriptConnections::disconnectMadeBy(QObject *liveRoot, QObject *removed)
{
    if (!removed)
        return;
    QJSEngine *engine = qmlEngine(removed) ? qmlEngine(removed) : qmlEngine(liveRoot);
    if (!QmlSignals::findsScriptConnections(engine))
        return;

    // Collected first, so that nothing is disconnected while the walk is running.
    QVector<QMetaObject::Connection> made;
    RuntimeLookUp::iterateObjectTree(liveRoot, [&](QObject *sender) {
        if (!sender || QmlObjectTree::isDeletedOrQueuedByDestroy(sender))
            return;
        made += QmlSignals::scriptConnections(
                sender, [removed](QObject *madeBy) { return isWithin(madeBy, removed); });
    });
    for (const QMetaObject::Connection &connection : qAsConst(made))
        QObject::disconnect(connection);
}
