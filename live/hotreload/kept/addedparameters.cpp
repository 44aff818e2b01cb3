/*
 * Finds handlers that cannot stay as they are because they were compiled without a parameter the
 * save gave their signal. The constructor keeps the changes that add names; check() maps the
 * objects of each to the index of their signal, then walks the live tree for handlers bound to one
 * of those pairs. The first that reads a new name ends the check with an exception.
 */
#include "kept/addedparameters.h"

#include "engine/addedmembersprivate.h"
#include "engine/functions.h"
#include "engine/qmlobjecttree.h"
#include "log/hot_reload_exception.h"
#include "model/match.h"
#include "runtime/runtimelookup.h"
#include "runtime/utils.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtQml/QQmlProperty>

#include <utility>

AddedParameters::AddedParameters(const QList<Change *> &changes)
{
    for (const Change *change : changes) {
        Change::GivenParameters given = change->givenParameters();
        // The change is kept by pointer and used again in check(), so it must outlive this object.
        if (!given.names.isEmpty())
            m_added.append({change, std::move(given)});
    }
}

void AddedParameters::check(QObject *liveRoot) const
{
    for (const Added &added : m_added) {
        const QString &signalName = added.given.signal;
        // A signal clicked gives onClicked; at(0) needs a name that is not empty.
        const QString handlerName
                = QStringLiteral("on") + signalName.at(0).toUpper() + signalName.mid(1);
        // The senders, with the index of the new signal.
        QHash<QObject *, int> senders;
        for (QObject *object : added.change->objectsForChange(liveRoot)) {
            const QQmlProperty signal(object, handlerName);
            if (object && signal.isSignalProperty())
                senders.insert(object, Functions::signalIndex(signal.method()));
        }
        if (senders.isEmpty())
            continue;
        // Doubles as the stop flag: once it holds a name, the callback returns at once for the
        // remaining objects.
        QString read;
        RuntimeLookUp::iterateObjectTree(liveRoot, [&](QObject *owner) {
            // A Connections' function takes the arguments by its own parameters.
            if (!read.isEmpty() || !owner || QmlObjectTree::isDeletedOrQueuedByDestroy(owner)
                || owner->inherits("QQmlConnections"))
                return;
            for (QQmlBoundSignal *handler = AddedMembersPrivate::firstSignalHandler(owner);
                 handler && read.isEmpty(); handler = Utils::nextSignal(handler)) {
                // The sender is asked of the handler, as it need not be the owner; the index must
                // match too, since one sender can have handlers for several signals.
                const auto sender = senders.constFind(AddedMembersPrivate::handledSender(handler));
                if (sender != senders.cend()
                    && AddedMembersPrivate::handledSignalIndex(handler) == sender.value())
                    read = AddedMembersPrivate::nameReadWithoutParameter(handler,
                                                                         added.given.names);
            }
        });
        if (!read.isEmpty())
            throw hot_reload_exception(
                    QStringLiteral("signal %1 was given the parameter %2, which a handler "
                                   "compiled without it may read; reloading in full")
                            .arg(signalName, read),
                    added.change->match->url, added.change->sourceLine());
    }
}
