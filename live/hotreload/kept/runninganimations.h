#ifndef RUNNINGANIMATIONS_H
#define RUNNINGANIMATIONS_H

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QVariantList>

class QObject;

// Animations that run while a save edits them. A running animation plays what it read from
// itself and the animations it holds when it started: a save's new values (a NumberAnimation's
// to, the duration of an animation in a running SequentialAnimation) and the animations it adds
// to or takes from a running group would show only when the animation starts again, where a
// fresh start plays them from the first. A RunningAnimations notes the values of every running
// animation that the user can start and stop (not one held by a group, a Behavior or a
// Transition, which reads them anew each time it runs) before the changes run; renew() starts
// again those whose values the changes touched, at the time they had reached, without telling
// the code that hears them start or stop. GUI thread only.
class RunningAnimations
{
public:
    explicit RunningAnimations(QObject *liveRoot);

    // After the changes ran. Throws hot_reload_exception, about the animation's line in the
    // text it was made from, for an animation that holds a ScriptAction: started again at the
    // time it had reached, it would run the script again.
    void renew() const;

private:
    struct Running
    {
        QPointer<QObject> animation;
        QVariantList values; // of it and the animations it holds, with their order
    };
    QList<Running> m_running;
};

#endif // RUNNINGANIMATIONS_H
