/*
 * Finds running animations whose values changed by comparing two snapshots, and restarts them
 * where they were. The constructor stores one flat list per animation, built by valuesOf() over
 * the walk of animationTree(); renew() builds the list again the same way, so any difference comes
 * from the animations and not from the order of reading. An animation that stopped or was
 * destroyed in between is skipped.
 */
#include "kept/runninganimations.h"

#include "engine/addedmembersprivate.h"
#include "engine/layoutsprivate.h"
#include "log/hot_reload_exception.h"
#include "log/hotreloadlogging.h"
#include "engine/qmltypenames.h"
#include "runtime/runtimelookup.h"

#include <QtCore/QMetaProperty>
#include <QtCore/QSignalBlocker>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlListReference>

#include <private/qquickanimation_p.h>

namespace {

// The animations an animation holds, itself first, each before those it holds.
QList<QObject *> animationTree(QObject *animation)
{
    QList<QObject *> tree {animation};
    const QQmlListReference held(animation, "animations");
    // An animation without an "animations" list gives an invalid reference, so its tree is itself
    // alone.
    for (int i = 0; held.isValid() && held.canAt() && i < held.count(); ++i) {
        if (QObject *child = held.at(i))
            tree << animationTree(child);
    }
    return tree;
}

// What the animations of the tree play: each one's values (not whether it runs), and which
// animations the tree holds in which order.
QVariantList valuesOf(QObject *animation)
{
    QVariantList values;
    for (QObject *held : animationTree(animation)) {
        // The pointer goes in beside the values, so a child added, removed or moved makes the
        // lists differ even when all values are equal.
        values << QVariant::fromValue(held);
        const QMetaObject *meta = held->metaObject();
        for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            const QByteArray name = property.name();
            if (name != "running" && name != "paused" && property.isReadable())
                values << property.read(held);
        }
    }
    return values;
}

} // namespace

RunningAnimations::RunningAnimations(QObject *liveRoot)
{
    RuntimeLookUp::iterateKind(liveRoot, RuntimeLookUp::Kind::Animation, [this](QObject *object) {
        auto *animation = static_cast<QQuickAbstractAnimation *>(object);
        if (!animation->isRunning() || animation->group() || animation->userControlDisabled())
            return;
        m_running << Running {animation, valuesOf(animation)};
    });
}

void RunningAnimations::renew() const
{
    for (const Running &noted : m_running) {
        auto *animation = qobject_cast<QQuickAbstractAnimation *>(noted.animation.data());
        if (!animation || !animation->isRunning() || valuesOf(animation) == noted.values)
            continue;
        // Looked for before anything is stopped, so the throw leaves this animation running as it
        // was; those earlier in the list may already have been restarted.
        for (QObject *held : animationTree(animation)) {
            if (!held->inherits("QQuickScriptAction"))
                continue;
            const QQmlContext *context = qmlContext(animation);
            throw hot_reload_exception(
                    QStringLiteral("the running %1 holds a ScriptAction, which would run again "
                                   "when the animation starts again with the saved values; "
                                   "reloading in full")
                            .arg(QmlTypeNames::of(animation)),
                    context ? context->baseUrl() : QUrl(),
                    AddedMembersPrivate::declaredLine(animation));
        }
        // Time and pause are read first, because stop() and start() reset both.
        const int reached = LayoutsPrivate::playedTime(animation);
        const bool paused = animation->isPaused();
        const bool toEnd = animation->alwaysRunToEnd();
        qCDebug(logHR) << "Start" << animation << "again at" << reached << "ms";
        // Started again as a fresh start starts it: its handlers and whoever reads whether it
        // runs hear nothing, since it runs on.
        const QSignalBlocker silent(animation);
        // With alwaysRunToEnd set, stop() would let the current run play out instead of ending it
        // here.
        animation->setAlwaysRunToEnd(false);
        animation->stop();
        animation->start();
        // A linear run from 0 over 1000 ms, reached at 400 ms, whose end went from 100 to 200 goes
        // on from 80 instead of 40.
        animation->setCurrentTime(reached);
        if (paused)
            animation->pause();
        // Put back while the signals are still blocked, so the brief switch goes unheard.
        animation->setAlwaysRunToEnd(toEnd);
    }
}
