#ifndef ORVIXTASK_H
#define ORVIXTASK_H

#include <QtCore/qobject.h>

class ISchedulable;

// The scheduler's bookkeeping for one schedulable: its rate, pause flag and unconsumed time.
class OrvixTask : public QObject
{
    Q_OBJECT
public:
    OrvixTask(QObject *parent, ISchedulable *schedulable, double updateRate);

    void run(double elapsed);

    double updateRate() const { return m_updateRate; }
    void setUpdateRate(double updateRate) { m_updateRate = updateRate; }
    bool isPaused() const { return m_paused; }
    void setPaused(bool paused) { m_paused = paused; }
    int method() const { return m_method; }
    void setMethod(int method) { m_method = method; }
    double accumulatedTime() const { return m_accumulatedTime; }
    ISchedulable *schedulable() const { return m_schedulable; }

    // Longest frame a task accounts for, in seconds.
    static constexpr double MaxStep = 0.1;

private:
    double m_accumulatedTime = 0;
    double m_updateRate;
    bool m_paused = false;
    ISchedulable *m_schedulable;
    int m_method = 1;
};

#endif // ORVIXTASK_H
