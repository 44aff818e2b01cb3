#ifndef OXSTEPDRIVER_H
#define OXSTEPDRIVER_H

#include <QtCore/qabstractanimation.h>

class OrvixScheduler;

// An endless animation that hands the time since its previous tick to the scheduler.
//
// While nothing is scheduled the driver keeps running but asks the animation clock to wake it
// only at the end of each loop, as a pause does: a program with nothing to step then neither
// wakes nor has its windows synchronised every frame on the driver's account.
class OXStepDriver : public QAbstractAnimation
{
    Q_OBJECT
public:
    explicit OXStepDriver(OrvixScheduler *scheduler);

    int duration() const override { return 1000; }

protected:
    void updateCurrentTime(int currentTime) override;

private:
    friend class OrvixScheduler;
    void setIdle(bool idle);
    void settleIdle();
    void fileAs(bool idle);

    OrvixScheduler *m_scheduler;
    bool m_idleCheckPending = false;
};

#endif // OXSTEPDRIVER_H
