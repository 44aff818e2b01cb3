#ifndef GAMEPAUSE_H
#define GAMEPAUSE_H

#include <QtCore/qabstractanimation.h>
#include <QtCore/qlist.h>
#include <QtCore/qpointer.h>
#include <QtCore/qtimer.h>

// Stops what moves below an object of a game scene (timers, QML Timers, animations, QML
// animations and sprites) and the frame scheduler's step driver, remembering what it stopped,
// and starts exactly that again on resume.
class GamePause
{
public:
    void pause(QObject *object);
    void resume(QObject *object);

private:
    static void pauseStepDriver(QObject *object, bool pause);

    QList<QPointer<QTimer>> m_timers;
    QList<QPointer<QObject>> m_qmlTimers;
    QList<QPointer<QAbstractAnimation>> m_animations;
    QList<QPointer<QObject>> m_qmlAnimations;
    QList<QPointer<QObject>> m_sprites;
};

#endif // GAMEPAUSE_H
