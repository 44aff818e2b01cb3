#include "handlerorder.h"

#include "qmlprivatemembers_p.h"
#include "runtimelookup.h"
#include "utils.h"

#include <QtCore/QSet>
#include <QtCore/QVector>

// Qt 5.15 private API: the handlers the QML engine runs, and the endpoints a signal notifies.
#include <private/qqmlboundsignal_p.h>
#include <private/qqmldata_p.h>

namespace {

using QmlPrivateMembers::endpointHolder;
using QmlPrivateMembers::nextEndpoint;

void unlink(QQmlNotifierEndpoint *endpoint)
{
    if (QQmlNotifierEndpoint *next = nextEndpoint(endpoint))
        endpointHolder(next) = endpointHolder(endpoint);
    *endpointHolder(endpoint) = nextEndpoint(endpoint);
}

// Links endpoint so that it is notified just before the given one.
void linkBefore(QQmlNotifierEndpoint *endpoint, QQmlNotifierEndpoint *notifiedAfter)
{
    QQmlNotifierEndpoint *&next = nextEndpoint(notifiedAfter);
    nextEndpoint(endpoint) = next;
    if (next)
        endpointHolder(next) = &nextEndpoint(endpoint);
    endpointHolder(endpoint) = &next;
    next = endpoint;
}

} // namespace

void HandlerOrder::restore(QObject *liveRoot, QObject *sender, int signalIndex)
{
    QQmlData *senderData
            = sender && !QQmlData::wasDeleted(sender) ? QQmlData::get(sender) : nullptr;
    if (!senderData || signalIndex < 0)
        return;

    // The handlers by their holders: a handler taken out of its holder's list (replaced or
    // removed by a save) stays disabled where it is.
    QSet<QQmlNotifierEndpoint *> own;
    QSet<QQmlNotifierEndpoint *> ofConnections;
    RuntimeLookUp::iterateObjectTree(liveRoot, [&](QObject *object) {
        if (!object || QQmlData::wasDeleted(object))
            return;
        QQmlData *data = QQmlData::get(object);
        const bool connections = object->inherits("QQmlConnections");
        for (QQmlBoundSignal *handler = data ? data->signalHandlers : nullptr; handler;
             handler = Utils::nextSignal(handler)) {
            if (handler->signalIndex() == signalIndex && handler->senderAsObject() == sender)
                (connections ? ofConnections : own).insert(handler);
        }
    });
    if (own.isEmpty() || ofConnections.isEmpty())
        return;

    // The endpoints in the order they are notified: the list starts at the one connected last.
    QVector<QQmlNotifierEndpoint *> notified;
    for (QQmlNotifierEndpoint *endpoint = senderData->notify(signalIndex); endpoint;
         endpoint = nextEndpoint(endpoint))
        notified.prepend(endpoint);
    QQmlNotifierEndpoint *firstOfConnections = nullptr;
    for (QQmlNotifierEndpoint *endpoint : qAsConst(notified)) {
        if (!firstOfConnections) {
            if (ofConnections.contains(endpoint))
                firstOfConnections = endpoint;
        } else if (own.contains(endpoint)) {
            unlink(endpoint);
            linkBefore(endpoint, firstOfConnections);
        }
    }
}
