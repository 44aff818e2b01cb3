#include "runtime/replacedsignal.h"

#include "engine/functions.h"
#include "engine/qmlobjecttree.h"
#include "log/hot_reload_exception.h"
#include "log/hotreloadlogging.h"
#include "runtime/handlerorder.h"
#include "runtime/runtimelookup.h"

#include <QtQml/QQmlEngine>

namespace {

// A handler, with the object whose list holds it.
struct Handler
{
    QQmlBoundSignal *handler;
    QObject *owner;
};

QList<Handler> handlersOf(QObject *liveRoot, QObject *sender, int signalIndex)
{
    QList<Handler> handlers;
    RuntimeLookUp::iterateObjectTree(liveRoot, [&](QObject *object) {
        for (QQmlBoundSignal *handler : Functions::signalHandlers(object, sender, signalIndex))
            handlers.append({handler, object});
    });
    return handlers;
}

} // namespace

ReplacedSignal::ReplacedSignal(QObject *sender, const QMetaMethod &oldSignal,
                               const QMetaMethod &newSignal)
    : m_sender(sender)
    , m_oldSignal(oldSignal)
    , m_newSignal(newSignal)
{
}

void ReplacedSignal::moveConnections(QObject *liveRoot, const QString &parameterChange) const
{
    QObject *sender = m_sender.data();
    if (!sender || QmlObjectTree::isDeletedOrQueuedByDestroy(sender))
        return;
    const int oldIndex = Functions::signalIndex(m_oldSignal);
    const int newIndex = Functions::signalIndex(m_newSignal);
    if (oldIndex < 0 || newIndex < 0 || oldIndex == newIndex)
        return;
    const QString name = QString::fromUtf8(m_newSignal.name());

    // A connection made by script (signal.connect(function)) or from C++ converts the
    // arguments by the parameters of the signal it was made to, which it keeps.
    if (Functions::isConnectedByCode(sender, oldIndex))
        throw hot_reload_exception(
                QStringLiteral("the parameters of signal %1 changed while a connection made by "
                               "script holds on to its old parameters; reloading in full")
                        .arg(name));

    const QList<Handler> handlers = handlersOf(liveRoot, sender, oldIndex);
    if (!handlers.isEmpty() && !parameterChange.isEmpty())
        throw hot_reload_exception(
                QStringLiteral("%1 while a handler takes its arguments by their old names and "
                               "places; reloading in full")
                        .arg(parameterChange));

    QQmlEngine *engine = qmlEngine(sender);
    if (!handlers.isEmpty() && !engine)
        throw hot_reload_exception(
                QStringLiteral("the handlers of signal %1 cannot move to its new parameters.")
                        .arg(name));
    // Each handler's expression goes over to a handler of the new signal, owned by the same
    // object. The old handler is taken out of its object's list and stays disabled: a
    // Connections still holds it.
    for (const Handler &entry : handlers) {
        if (!Functions::moveHandler(entry.handler, sender, newIndex, entry.owner, engine))
            continue;
        qCDebug(logHR) << "Moved handler of signal" << name << "on" << sender
                       << "to its new parameters";
    }
    if (!handlers.isEmpty())
        HandlerOrder::restore(liveRoot, sender, newIndex);
}
