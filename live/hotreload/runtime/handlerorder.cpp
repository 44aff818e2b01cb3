#include "runtime/handlerorder.h"

#include "engine/qmlobjecttree.h"
#include "engine/qmlsignals.h"
#include "runtime/runtimelookup.h"

#include <QtCore/QHash>
#include <QtCore/QVector>

#include <algorithm>

namespace {

// When a fresh load connects a handler: those of the sender's type files as it is made, then
// those of the file that makes it, then those of Connections once they are completed.
enum Turn { TypeFile, Instance, Connections };

} // namespace

void HandlerOrder::restore(QObject *liveRoot, QObject *sender, int signalIndex)
{
    if (!sender || !QmlObjectTree::hasLiveQmlData(sender) || signalIndex < 0)
        return;

    // The handlers by their holders: a handler taken out of its holder's list (replaced or
    // removed by a save) stays disabled where it is.
    QHash<QQmlNotifierEndpoint *, Turn> turns;
    RuntimeLookUp::iterateObjectTree(liveRoot, [&](QObject *object) {
        if (!object || QmlObjectTree::isDeletedOrQueuedByDestroy(object))
            return;
        const bool connections = object->inherits("QQmlConnections");
        const QVector<QmlSignals::BoundHandler> handlers
                = QmlSignals::handlersOf(object, sender, signalIndex);
        for (const QmlSignals::BoundHandler &handler : handlers) {
            const bool ofTypeFile = !connections && handler.ofSenderTypeFile;
            turns.insert(handler.endpoint,
                         connections          ? Connections
                                 : ofTypeFile ? TypeFile
                                              : Instance);
        }
    });
    if (turns.size() < 2)
        return;

    // The handlers in the order they are notified now, and in the order of their turns.
    QVector<QQmlNotifierEndpoint *> notified;
    const QVector<QQmlNotifierEndpoint *> endpoints = QmlSignals::endpointsOf(sender, signalIndex);
    for (QQmlNotifierEndpoint *endpoint : endpoints) {
        if (turns.contains(endpoint))
            notified.prepend(endpoint);
    }
    QVector<QQmlNotifierEndpoint *> ordered = notified;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&turns](QQmlNotifierEndpoint *left, QQmlNotifierEndpoint *right) {
                         return turns.value(left) < turns.value(right);
                     });
    if (ordered == notified)
        return;

    // They take the place of the first of them, among the endpoints of bindings and aliases.
    QmlSignals::relink(sender, signalIndex, notified, ordered);
}
