#include "oxstepdriver.h"

#include "orvixscheduler.h"

#include <QtCore/private/qabstractanimation_p.h>
#include <QtCore/qobject.h>

OXStepDriver::OXStepDriver(OrvixScheduler *scheduler)
    : QAbstractAnimation(scheduler)
    , m_scheduler(scheduler)
{
    setLoopCount(-1);
    m_scheduler->m_stepDriver = this;
    fileAs(m_scheduler->taskCount() == 0);
}

void OXStepDriver::updateCurrentTime(int currentTime)
{
    if (currentTime == 0)
        return;
    m_scheduler->scheduleUpdates(currentTime * 0.001);
    // Resetting makes every tick carry the milliseconds since the previous one.
    setCurrentTime(0);
}

// Asks the clock for every frame while something is scheduled; going idle waits for the event
// loop, since the last task may be removed inside a pass and another may follow at once.
void OXStepDriver::setIdle(bool idle)
{
    if (!idle) {
        m_idleCheckPending = false;
        fileAs(false);
    } else if (!m_idleCheckPending) {
        m_idleCheckPending = true;
        QMetaObject::invokeMethod(this, &OXStepDriver::settleIdle, Qt::QueuedConnection);
    }
}

void OXStepDriver::settleIdle()
{
    if (!m_idleCheckPending)
        return;
    m_idleCheckPending = false;
    if (m_scheduler->taskCount() == 0)
        fileAs(true);
}

// The animation clock files a running animation as a frame animation or as a pause when it
// starts or resumes, and ticks every frame while any frame animation runs. Changing the kind
// therefore means filing the driver again, by a pause and a resume that nobody sees: its state
// is Running before and after, and no state change is signalled.
void OXStepDriver::fileAs(bool idle)
{
    QAbstractAnimationPrivate *d = QAbstractAnimationPrivate::get(this);
    if (d->isPause == idle)
        return;
    if (state() != Running) {
        d->isPause = idle; // filed at the next start or resume
        return;
    }
    const QSignalBlocker blocker(this);
    pause();
    d->isPause = idle;
    resume();
}
