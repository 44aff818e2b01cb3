#ifndef OXSTEPDRIVER_H
#define OXSTEPDRIVER_H

#include <QtCore/qabstractanimation.h>

class OrvixScheduler;

// An endless animation that hands the time since its previous tick to the scheduler.
class OXStepDriver : public QAbstractAnimation
{
    Q_OBJECT
public:
    explicit OXStepDriver(OrvixScheduler *scheduler);

    int duration() const override { return 1000; }

protected:
    void updateCurrentTime(int currentTime) override;

private:
    OrvixScheduler *m_scheduler;
};

#endif // OXSTEPDRIVER_H
