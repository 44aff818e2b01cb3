#include "orvixtask.h"

#include "ischedulable.h"
#include "orvixscheduler.h"

#include <QtCore/qdebug.h>

OrvixTask::OrvixTask(QObject *parent, ISchedulable *schedulable, double updateRate)
    : QObject(parent)
    , m_updateRate(updateRate)
    , m_schedulable(schedulable)
{
    if (!m_schedulable) {
        m_paused = true;
        qWarning("SchedulableTask: WARNING: No schedulable found, task will not run!");
    }
}

void OrvixTask::run(double elapsed)
{
    if (m_paused || !m_schedulable)
        return;

    const double step = qMin(elapsed, MaxStep);
    if (m_method != OrvixScheduler::Accumulated) {
        m_schedulable->scheduledUpdate(step);
        return;
    }

    // A non-positive rate would never consume the accumulated time; the scheduler refuses such
    // rates, this guard keeps a task that got one anyway from hanging the frame.
    if (m_updateRate <= 0)
        return;

    m_accumulatedTime += step;
    while (m_accumulatedTime > m_updateRate) {
        const double rate = m_updateRate;
        m_accumulatedTime -= rate;
        m_schedulable->scheduledUpdate(rate);
        if (m_paused || m_updateRate <= 0)
            break;
    }
}
