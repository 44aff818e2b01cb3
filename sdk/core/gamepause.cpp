/*
 * Freezes the running objects below a given object and restarts them later from lists of what was
 * stopped. pause() goes through five kinds of objects, since each is found and halted in a
 * different way, and records only those that were running. resume() works from these lists, skips
 * objects destroyed meanwhile and empties the lists. Both end by pausing or resuming the step
 * driver, which belongs to the QML engine and not to the object.
 */
#include "gamepause.h"

#include "system.h"

#include <QtCore/qdebug.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>

namespace {
const char Running[] = "running";
const char Paused[] = "paused";
} // namespace

// The search covers descendants at any depth but not the object itself. A second call before
// resume() adds only what has started since, because what is already stopped no longer counts as
// running.
void GamePause::pause(QObject *object)
{
    // A null object skips the search but still reaches pauseStepDriver(), which logs a warning.
    if (object) {
        const QList<QObject *> descendants = object->findChildren<QObject *>();
        for (QObject *child : descendants) {
            // The QML Timer class is private to Qt, so it is recognised by name and driven through
            // its property and methods.
            if (System::objectInheritsClassName("QQmlTimer", child)
                && child->property(Running).toBool()) {
                QMetaObject::invokeMethod(child, "stop");
                m_qmlTimers << child;
            }
        }
        const QList<QTimer *> timers = object->findChildren<QTimer *>();
        for (QTimer *timer : timers) {
            if (timer->isActive()) {
                timer->stop();
                m_timers << timer;
            }
        }
        const QList<QAbstractAnimation *> animations = object->findChildren<QAbstractAnimation *>();
        for (QAbstractAnimation *animation : animations) {
            // An animation that the game paused itself is not recorded, so resume() leaves it
            // paused.
            if (animation->state() == QAbstractAnimation::Running) {
                animation->pause();
                m_animations << animation;
            }
        }
        const QList<QObject *> qmlAnimations = System::getAllChildrenInheritingType(
                {QStringLiteral("QQuickAbstractAnimation")}, object);
        for (QObject *animation : qmlAnimations) {
            // A paused QML animation still reports running as true, so both properties are needed
            // to tell that it moves.
            if (animation->property(Running).toBool() && !animation->property(Paused).toBool()) {
                animation->setProperty(Paused, true);
                m_qmlAnimations << animation;
            }
        }
        const QList<QObject *> sprites = System::getAllChildrenInheritingType(
                {QStringLiteral("QQuickAnimatedSprite"), QStringLiteral("QQuickSpriteSequence")},
                object);
        for (QObject *sprite : sprites) {
            if (sprite->property(Running).toBool()) {
                // SpriteSequence has no paused property, so both sprite types are halted through
                // running.
                sprite->setProperty(Running, false);
                m_sprites << sprite;
            }
        }
    }
    pauseStepDriver(object, true);
}

// Restarts everything recorded, whichever object it was found under; the argument only leads to
// the step driver.
void GamePause::resume(QObject *object)
{
    // start() begins a full interval again: a 1000 ms timer stopped after 900 ms fires 1000 ms
    // after the resume, not 100 ms.
    for (const QPointer<QTimer> &timer : qAsConst(m_timers)) {
        if (timer)
            timer->start();
    }
    for (const QPointer<QObject> &timer : qAsConst(m_qmlTimers)) {
        if (timer)
            QMetaObject::invokeMethod(timer, "start");
    }
    for (const QPointer<QAbstractAnimation> &animation : qAsConst(m_animations)) {
        // An animation that was stopped or resumed by other code in the meantime is left as it is.
        if (animation && animation->state() == QAbstractAnimation::Paused)
            animation->resume();
    }
    for (const QPointer<QObject> &animation : qAsConst(m_qmlAnimations)) {
        if (animation)
            animation->setProperty(Paused, false);
    }
    for (const QPointer<QObject> &sprite : qAsConst(m_sprites)) {
        if (sprite)
            sprite->setProperty(Running, true);
    }
    // Without clearing, the next resume() would start these objects again even if they had been
    // stopped on purpose.
    m_timers.clear();
    m_qmlTimers.clear();
    m_animations.clear();
    m_qmlAnimations.clear();
    m_sprites.clear();
    pauseStepDriver(object, false);
}

// The step driver is found through the root context of the object's engine.
void GamePause::pauseStepDriver(QObject *object, bool pause)
{
    // Only an object that belongs to a QML context leads to an engine; for others the driver stays
    // untouched.
    QQmlContext *context = object ? QQmlEngine::contextForObject(object) : nullptr;
    if (!context || !context->engine()) {
        qWarning().noquote() << "Zento [ERROR]: System: Context was not found in Context Property!";
        return;
    }
    // A missing property yields an invalid variant, which ends as a null driver just like an
    // object of the wrong type.
    auto *driver = qobject_cast<QAbstractAnimation *>(
            context->engine()
                    ->rootContext()
                    ->contextProperty(QStringLiteral("stepDriver"))
                    .value<QObject *>());
    if (!driver) {
        qWarning().noquote()
                << "Zento [ERROR]: System: Zento Scheduler was not found in Context Property!";
        return;
    }
    // Pausing a stopped driver, or resuming one that is not paused, changes nothing.
    if (pause && driver->state() == QAbstractAnimation::Running)
        driver->pause();
    else if (!pause && driver->state() == QAbstractAnimation::Paused)
        driver->resume();
}
