/*
 * Forces a full reload when a changed Component.onCompleted belongs to an object that outlives the
 * changes. The constructor looks up the live objects each such change reaches and keeps them in
 * QPointers, which turn null on deletion. After the changes ran, check() drops the objects that
 * are gone or going, looks the rest up again and throws for the first one still found. The changes
 * and the live root are held as plain pointers, so they must stay alive until check() is done.
 */
#include "creationhandlers.h"

#include "bindingchange.h"
#include "hot_reload_exception.h"
#include "match.h"
#include "qmljssimplereader.h"
#include "runtimelookup.h"

#include <QtCore/QSet>

#include <private/qobject_p.h>

namespace {

// Whether the object goes with the reload: it or an object that holds it was deleted or is to
// be deleted, or a view released it. The reload made its replacement anew.
bool isGoing(QObject *object)
{
    for (; object; object = object->parent()) {
        const QObjectPrivate *d = QObjectPrivate::get(object);
        // deleteLater() leaves an object alive, and a QPointer to it set, until the event loop
        // deletes it, so only the flag tells here.
        if (d->wasDeleted || d->isDeletingChildren || d->deleteLaterCalled
            || RuntimeLookUp::isReleased(object))
            return true;
    }
    return false;
}

QString reason(const BindingChange &change)
{
    const QQmlJS::SimpleReaderNode *node = change.match->rightNode ? change.match->rightNode.data()
                                                                   : change.match->leftNode.data();
    const QString type = node ? node->name() : QStringLiteral("an object");
    // An invalid value marks the side that lacks the handler: an invalid old one gives "added to"
    // and "was made without it".
    const bool added = !change.oldDefinition.value.isValid();
    const bool removed = !change.newDefinition.value.isValid();
    const QString edit = added ? QStringLiteral("added to")
            : removed          ? QStringLiteral("removed from")
                               : QStringLiteral("changed in");
    const QString kept = added ? QStringLiteral("was made without it")
                               : QStringLiteral("keeps what the old code did");
    return QStringLiteral("%1 %2 %3; it runs only when its object is made, and the running "
                          "object %4; reloading in full")
            .arg(change.name, edit, type, kept);
}

} // namespace

bool CreationHandlers::runsOnlyWhenMade(const QString &name)
{
    // Also under an import's namespace (QtQml.Component.onCompleted).
    static const QLatin1String handler("Component.onCompleted");
    if (!name.endsWith(handler))
        return false;
    // The size test comes first so that the index is never -1. In QtQml.Component.onCompleted, 27
    // - 21 - 1 = 5 is the dot; in MyComponent.onCompleted, index 1 is "y", so it is refused.
    return name.size() == handler.size()
            || name.at(name.size() - handler.size() - 1) == QLatin1Char('.');
}

CreationHandlers::CreationHandlers(const QList<Change *> &changes, QObject *liveRoot)
    : m_liveRoot(liveRoot)
{
    for (const Change *change : changes) {
        const auto *binding = dynamic_cast<const BindingChange *>(change);
        // check() and reason() use the match without testing it, so a change lacking one is left
        // out here.
        if (!binding || !binding->match || !runsOnlyWhenMade(binding->name))
            continue;
        Reached reached;
        reached.change = binding;
        for (QObject *object : binding->objectsForChange(liveRoot)) {
            if (object)
                reached.objects.append(object);
        }
        if (!reached.objects.isEmpty())
            m_reached.append(reached);
    }
}

void CreationHandlers::check() const
{
    for (const Reached &reached : m_reached) {
        QSet<QObject *> running;
        bool looked = false;
        for (const QPointer<QObject> &object : reached.objects) {
            if (!object || isGoing(object))
                continue;
            // Found under the same identities among the objects that run.
            if (!looked) {
                // Looked up at most once for each change, and only when one of its objects
                // survived.
                running = reached.change->objectsForChange(m_liveRoot);
                looked = true;
            }
            if (running.contains(object))
                throw hot_reload_exception(reason(*reached.change), reached.change->match->url,
                                           reached.change->sourceLine());
        }
    }
}
