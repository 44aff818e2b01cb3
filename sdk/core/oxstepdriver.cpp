#include "oxstepdriver.h"

#include "orvixscheduler.h"

OXStepDriver::OXStepDriver(OrvixScheduler *scheduler)
    : QAbstractAnimation(scheduler)
    , m_scheduler(scheduler)
{
    setLoopCount(-1);
}

void OXStepDriver::updateCurrentTime(int currentTime)
{
    if (currentTime == 0)
        return;
    m_scheduler->scheduleUpdates(currentTime * 0.001);
    // Resetting makes every tick carry the milliseconds since the previous one.
    setCurrentTime(0);
}
