#include "kept/creationhandlers.h"

#include "engine/qmlobjecttree.h"
#include "log/hot_reload_exception.h"
#include "model/change.h"
#include "model/match.h"
#include "reader/qmljssimplereader.h"
#include "runtime/runtimelookup.h"

#include <QtCore/QSet>

namespace {

// The holders whose handler runs when they make an object: their class, the handler, and the
// property that tells whether they made any.
struct MakingHandler
{
    const char *className;
    QLatin1String handler;
    const char *made;
};

const MakingHandler makingHandlers[] = {
        {"QQuickLoader", QLatin1String("onLoaded"), "item"},
        {"QQuickRepeater", QLatin1String("onItemAdded"), "count"},
        {"QQmlInstantiator", QLatin1String("onObjectAdded"), "count"},
};

const MakingHandler *makingHandler(const QObject *object, const QString &name)
{
    for (const MakingHandler &making : makingHandlers) {
        if (name == making.handler && RuntimeLookUp::inheritsNative(object, making.className))
            return &making;
    }
    return nullptr;
}

bool isMakingHandlerName(const QString &name)
{
    for (const MakingHandler &making : makingHandlers) {
        if (name == making.handler)
            return true;
    }
    return false;
}

// Whether the holder has made objects that run.
bool hasMade(const QObject *holder, const MakingHandler &making)
{
    const QVariant made = holder->property(making.made);
    return made.canConvert<QObject *>() ? made.value<QObject *>() != nullptr : made.toInt() > 0;
}

// Whether the object goes with the reload: it or an object that holds it was deleted or is to
// be deleted, or a view released it. The reload made its replacement anew.
bool isGoing(QObject *object)
{
    for (; object; object = object->parent()) {
        if (QmlObjectTree::isDeletedOrDeleteLaterCalled(object)
            || RuntimeLookUp::isReleased(object))
            return true;
    }
    return false;
}

QString reason(const Change &change, const Change::WrittenProperty &handler, bool holder)
{
    const QQmlJS::SimpleReaderNode *node = change.match->rightNode ? change.match->rightNode.data()
                                                                   : change.match->leftNode.data();
    const QString type = node ? node->name() : QStringLiteral("an object");
    const bool added = handler.valueAdded;
    const bool removed = handler.valueRemoved;
    const QString edit = added ? QStringLiteral("added to")
            : removed          ? QStringLiteral("removed from")
                               : QStringLiteral("changed in");
    if (holder) {
        const QString kept = added ? QStringLiteral("were made without it")
                                   : QStringLiteral("keep what the old code did");
        return QStringLiteral("%1 %2 %3; it runs only when the %3 makes an object, and the "
                              "objects it made %4; reloading in full")
                .arg(handler.name, edit, type, kept);
    }
    const QString kept = added ? QStringLiteral("was made without it")
                               : QStringLiteral("keeps what the old code did");
    return QStringLiteral("%1 %2 %3; it runs only when its object is made, and the running "
                          "object %4; reloading in full")
            .arg(handler.name, edit, type, kept);
}

} // namespace

bool CreationHandlers::runsOnlyWhenMade(const QString &name)
{
    // Also under an import's namespace (QtQml.Component.onCompleted).
    static const QLatin1String handler("Component.onCompleted");
    if (!name.endsWith(handler))
        return false;
    return name.size() == handler.size()
            || name.at(name.size() - handler.size() - 1) == QLatin1Char('.');
}

CreationHandlers::CreationHandlers(const QList<Change *> &changes, QObject *liveRoot)
    : m_liveRoot(liveRoot)
{
    for (const Change *change : changes) {
        // A handler is a binding of the reader.
        if (change->subject() != Change::Subject::Binding || !change->match)
            continue;
        const Change::WrittenProperty handler = change->writtenProperty();
        const bool made = runsOnlyWhenMade(handler.name);
        // Most changed handlers are neither: their objects are not looked up.
        if (!made && !isMakingHandlerName(handler.name))
            continue;
        Reached reached;
        reached.change = change;
        reached.handler = handler;
        for (QObject *object : change->objectsForChange(liveRoot)) {
            if (!object)
                continue;
            const MakingHandler *making = made ? nullptr : makingHandler(object, handler.name);
            if (!made && !making)
                continue;
            reached.objects.append(object);
            reached.madeObjects.append(making && hasMade(object, *making));
        }
        if (!reached.objects.isEmpty())
            m_reached.append(reached);
    }
}

void CreationHandlers::check() const
{
    for (const Reached &reached : m_reached) {
        const Change &change = *reached.change;
        QSet<QObject *> running;
        bool looked = false;
        for (int i = 0; i < reached.objects.size(); ++i) {
            QObject *object = reached.objects.at(i);
            if (!object || isGoing(object))
                continue;
            // A holder that makes its objects only after the changes ran runs the new code for
            // them, unless it made them while the changes ran, with the old code.
            const MakingHandler *making = makingHandler(object, reached.handler.name);
            if (making && !reached.madeObjects.at(i) && !hasMade(object, *making))
                continue;
            // Found under the same identities among the objects that run.
            if (!looked) {
                running = change.objectsForChange(m_liveRoot);
                looked = true;
            }
            if (running.contains(object))
                throw hot_reload_exception(reason(change, reached.handler, making != nullptr),
                                           change.match->url, change.sourceLine());
        }
    }
}
