/*
 * Connects schedulables to a frame clock: callers register an object with a rate, and the step
 * driver calls scheduleUpdates as its animation advances. The registry, the pass depth and the
 * retired list together let a step change the registry while it is being walked.
 */
#ifndef ORVIXSCHEDULER_H
#define ORVIXSCHEDULER_H

#include <QtCore/qmap.h>
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qvector.h>

class ISchedulable;
class OrvixTask;
class OXStepDriver;

// Advances registered game objects in step with the animation clock (driven by OXStepDriver).
class OrvixScheduler : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int schedulingMethod READ schedulingMethod WRITE setSchedulingMethod NOTIFY
                       schedulingMethodChanged)
public:
    // Accumulated replays time in steps of the task's rate: from zero, a rate of 0.02 and a frame
    // of 0.05 give two updates of 0.02 and carry 0.01 over. None gives one update per pass with
    // the elapsed time, capped at OrvixTask::MaxStep.
    enum SchedulingMethod { Accumulated = 0, None = 1 };
    Q_ENUM(SchedulingMethod)

    explicit OrvixScheduler(QObject *parent = nullptr);
    ~OrvixScheduler() override;

    void schedule(ISchedulable *schedulable, double updateRate);
    void unschedule(ISchedulable *schedulable);
    bool isScheduled(ISchedulable *schedulable) const;
    void setUpdateRate(ISchedulable *schedulable, double updateRate);
    void setPauseState(ISchedulable *schedulable, bool paused);
    void scheduleUpdates(double elapsed);

    int schedulingMethod() const { return m_schedulingMethod; }
    void setSchedulingMethod(int method);

    int taskCount() const { return m_tasks.size(); }

Q_SIGNALS:
    void schedulingMethodChanged();

private:
    friend class OXStepDriver;

    void releaseTask(OrvixTask *task);

    // The tasks are owned, the keys are not: a schedulable must be unscheduled before it is
    // destroyed, because its task calls it through a raw pointer.
    QMap<ISchedulable *, OrvixTask *> m_tasks;
    QVector<QPointer<OrvixTask>> m_retiredTasks;
    int m_passDepth = 0;
    int m_schedulingMethod = None;
    QPointer<OXStepDriver> m_stepDriver; // told when the registry becomes empty or not
};

#endif // ORVIXSCHEDULER_H
