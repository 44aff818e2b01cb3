#ifndef RECORDINGSCHEDULABLE_H
#define RECORDINGSCHEDULABLE_H

#include <ischedulable.h>

#include <QtCore/qvector.h>

#include <functional>

// Records the steps the scheduler hands it, and runs onUpdate after each one.
class RecordingSchedulable : public ISchedulable
{
public:
    void scheduledUpdate(double seconds) override
    {
        steps.append(seconds);
        if (onUpdate)
            onUpdate();
    }
    QVector<double> steps;
    std::function<void()> onUpdate;
};

#endif // RECORDINGSCHEDULABLE_H
