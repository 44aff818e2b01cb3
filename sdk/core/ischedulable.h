#ifndef ISCHEDULABLE_H
#define ISCHEDULABLE_H

// An object the frame scheduler advances; gets the elapsed time of each step in seconds.
class ISchedulable
{
public:
    virtual ~ISchedulable() = default;
    virtual void scheduledUpdate(double seconds) = 0;
};

#endif // ISCHEDULABLE_H
