#include "runtime/handlerorder.h"

#include "engine/qmlprivatemembers_p.h"
#include "runtime/runtimelookup.h"
#include "runtime/utils.h"

#include <QtCore/QHash>
#include <QtCore/QVector>

#include <algorithm>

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
    nextEndpoint(endpoint) = nullptr;
    endpointHolder(endpoint) = nullptr;
}

// Links endpoint so that it is notified right after notifiedBefore, or first of all for none.
// The list starts at the endpoint notified last.
void linkAfter(QQmlNotifierEndpoint *endpoint, QQmlNotifierEndpoint *notifiedBefore,
               QQmlNotifierEndpoint **first)
{
    QQmlNotifierEndpoint **holder = first;
    if (notifiedBefore) {
        holder = endpointHolder(notifiedBefore);
    } else {
        while (*holder)
            holder = &nextEndpoint(*holder);
    }
    nextEndpoint(endpoint) = *holder;
    if (*holder)
        endpointHolder(*holder) = &nextEndpoint(endpoint);
    endpointHolder(endpoint) = holder;
    *holder = endpoint;
}

// When a fresh load connects a handler: those of the sender's type files as it is made, then
// those of the file that makes it, then those of Connections once they are completed.
enum Turn { TypeFile, Instance, Connections };

} // namespace

void HandlerOrder::restore(QObject *liveRoot, QObject *sender, int signalIndex)
{
    QQmlData *senderData
            = sender && !QQmlData::wasDeleted(sender) ? QQmlData::get(sender) : nullptr;
    if (!senderData || signalIndex < 0)
        return;

    // The handlers by their holders: a handler taken out of its holder's list (replaced or
    // removed by a save) stays disabled where it is.
    QHash<QQmlNotifierEndpoint *, Turn> turns;
    RuntimeLookUp::iterateObjectTree(liveRoot, [&](QObject *object) {
        if (!object || QQmlData::wasDeleted(object))
            return;
        QQmlData *data = QQmlData::get(object);
        const bool connections = object->inherits("QQmlConnections");
        for (QQmlBoundSignal *handler = data ? data->signalHandlers : nullptr; handler;
             handler = Utils::nextSignal(handler)) {
            if (handler->signalIndex() != signalIndex || handler->senderAsObject() != sender)
                continue;
            QQmlBoundSignalExpression *expression = handler->expression();
            const bool ofTypeFile = !connections && expression && senderData->outerContext
                    && expression->context() != senderData->outerContext;
            turns.insert(handler, connections ? Connections : ofTypeFile ? TypeFile : Instance);
        }
    });
    if (turns.size() < 2)
        return;

    // The handlers in the order they are notified now, and in the order of their turns.
    QQmlNotifierEndpoint *head = senderData->notify(signalIndex);
    QVector<QQmlNotifierEndpoint *> notified;
    for (QQmlNotifierEndpoint *endpoint = head; endpoint; endpoint = nextEndpoint(endpoint)) {
        if (turns.contains(endpoint))
            notified.prepend(endpoint);
    }
    QVector<QQmlNotifierEndpoint *> ordered = notified;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&turns](QQmlNotifierEndpoint *left, QQmlNotifierEndpoint *right) {
                         return turns.value(left) < turns.value(right);
                     });
    if (ordered == notified || !head)
        return;

    // They take the place of the first of them, among the endpoints of bindings and aliases.
    QQmlNotifierEndpoint **first = endpointHolder(head);
    QQmlNotifierEndpoint *before = nextEndpoint(notified.constFirst());
    for (QQmlNotifierEndpoint *endpoint : qAsConst(notified))
        unlink(endpoint);
    for (QQmlNotifierEndpoint *endpoint : qAsConst(ordered)) {
        linkAfter(endpoint, before, first);
        before = endpoint;
    }
}
