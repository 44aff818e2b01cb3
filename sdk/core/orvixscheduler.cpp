/*
 * Keeps one OrvixTask per registered schedulable and passes elapsed seconds to the tasks in
 * scheduleUpdates. The m_tasks map is the registry, and its changes between empty and non-empty
 * tell the step driver to wake or go idle. Tasks removed while a pass is running are parked in
 * m_retiredTasks and deleted when the outermost pass ends.
 */
#include "orvixscheduler.h"

#include "orvixtask.h"
#include "oxstepdriver.h"

#include <QtCore/qdebug.h>

OrvixScheduler::OrvixScheduler(QObject *parent)
    : QObject(parent)
{
}

// Tasks still registered are QObject children of the scheduler, so the base destructor deletes
// them.
OrvixScheduler::~OrvixScheduler() = default;

void OrvixScheduler::schedule(ISchedulable *schedulable, double updateRate)
{
    if (!schedulable) {
        qWarning("WARNING: No schedulable element found! Schedulable element not added!");
        return;
    }
    if (m_tasks.contains(schedulable)) {
        qWarning("WARNING: Schedulable element already sheduling! Schedulable element not added!");
        return;
    }
    // Written as a negation so that NaN is refused along with zero and negative rates, as every
    // ordered comparison with NaN is false.
    if (!(updateRate > 0)) {
        qWarning("WARNING: Update rate must be greater than 0! Schedulable element not added!");
        return;
    }
    // Tested before the insert, so only the first task wakes the driver.
    if (m_tasks.isEmpty() && m_stepDriver)
        m_stepDriver->setIdle(false);
    auto *task = new OrvixTask(this, schedulable, updateRate);
    task->setMethod(m_schedulingMethod);
    m_tasks.insert(schedulable, task);
}

void OrvixScheduler::unschedule(ISchedulable *schedulable)
{
    if (m_tasks.isEmpty())
        return;
    if (!schedulable) {
        qWarning("WARNING: No shedulable element found! Schedulable element not removed!");
        return;
    }
    // take removes the entry at once, so a pass under way no longer finds this schedulable, and it
    // returns null for an unknown key.
    OrvixTask *task = m_tasks.take(schedulable);
    if (!task) {
        qWarning("WARNING: Schedulable element not found! Schedulable element not removed!");
        return;
    }
    releaseTask(task);
    if (m_tasks.isEmpty() && m_stepDriver)
        m_stepDriver->setIdle(true);
}

bool OrvixScheduler::isScheduled(ISchedulable *schedulable) const
{
    return m_tasks.contains(schedulable);
}

void OrvixScheduler::setUpdateRate(ISchedulable *schedulable, double updateRate)
{
    if (m_tasks.isEmpty())
        return;
    OrvixTask *task = schedulable ? m_tasks.value(schedulable) : nullptr;
    if (!task) {
        qWarning("WARNING: No shedulable element found! UpdateRate of Schedulable element not "
                 "removed!");
        return;
    }
    if (!(updateRate > 0)) {
        qWarning("WARNING: Update rate must be greater than 0! UpdateRate of Schedulable element "
                 "not changed!");
        return;
    }
    task->setUpdateRate(updateRate);
}

void OrvixScheduler::setPauseState(ISchedulable *schedulable, bool paused)
{
    if (m_tasks.isEmpty())
        return;
    OrvixTask *task = schedulable ? m_tasks.value(schedulable) : nullptr;
    if (!task) {
        qWarning("WARNING: No shedulable element found! Pause state of Schedulable element not "
                 "changed!");
        return;
    }
    task->setPaused(paused);
}

void OrvixScheduler::setSchedulingMethod(int method)
{
    if (m_schedulingMethod == method)
        return;
    m_schedulingMethod = method;
    emit schedulingMethodChanged();
    for (OrvixTask *task : qAsConst(m_tasks))
        task->setMethod(method);
}

void OrvixScheduler::scheduleUpdates(double elapsed)
{
    if (m_tasks.isEmpty())
        return;

    // Walk a snapshot: a step may schedule, unschedule or destroy schedulables. Removed tasks
    // stay alive until no pass holds them, and only still-registered tasks run.
    const QMap<ISchedulable *, OrvixTask *> snapshot = m_tasks;
    // Counts nested passes: a step that calls scheduleUpdates again raises the depth to 2, and its
    // return to 1 deletes nothing because the outer pass may still hold those tasks in its
    // snapshot.
    ++m_passDepth;
    for (auto it = snapshot.constBegin(); it != snapshot.constEnd(); ++it) {
        // Comparing the task as well as the key skips a schedulable that was removed and
        // registered again during this pass. The retired task is still allocated, so the new one
        // cannot have the same address, and it first runs in a later pass.
        if (m_tasks.value(it.key()) != it.value())
            continue;
        it.value()->run(elapsed);
    }
    if (--m_passDepth == 0) {
        for (const QPointer<OrvixTask> &task : qAsConst(m_retiredTasks))
            delete task.data();
        m_retiredTasks.clear();
    }
}

void OrvixScheduler::releaseTask(OrvixTask *task)
{
    // Within a pass the task may be the one whose run() is on the call stack, so deleting it here
    // would pull the object from under its own loop.
    if (m_passDepth > 0)
        m_retiredTasks.append(task);
    else
        delete task;
}
