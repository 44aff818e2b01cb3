/*
 * Poses a skeleton from keyframes. spAnimation_apply() wraps the times when looping, then sends
 * each timeline either to applyTimeline(), which finds the surrounding keys, eases between them
 * and blends the result into the current pose, or to collectEvents(), which gathers the events
 * passed since the last call. Bone keys are relative to the setup pose. Key times must ascend, and
 * a timeline leaves its property untouched before its first key.
 */
#include "spineanimation.h"

#include <algorithm>
#include <cmath>

namespace {

float bezierCoordinate(float t, float c1, float c2)
{
    const float s = 1 - t;
    return 3 * s * s * t * c1 + 3 * s * t * t * c2 + t * t * t;
}

// The key before or at time and the eased progress towards the next one; false before the first
// key. At or after the last key, progress is 0 at the last key.
bool locate(const spTimeline *timeline, float time, size_t *key, float *progress)
{
    const std::vector<float> &times = timeline->times;
    if (times.empty() || time < times.front())
        return false;
    // The first key strictly after time: with keys at 0, 1 and 3 and time 2, next is 2, key is 1
    // and linear is 0.5. A time exactly on a key selects that key.
    const size_t next = size_t(std::upper_bound(times.begin(), times.end(), time) - times.begin());
    if (next >= times.size()) {
        *key = times.size() - 1;
        *progress = 0;
        return true;
    }
    *key = next - 1;
    const float span = times[next] - times[*key];
    const float linear = span > 0 ? (time - times[*key]) / span : 0;
    *progress = spCurve_apply(timeline->curves[*key], linear);
    return true;
}

float valueAt(const spTimeline *timeline, size_t key, float progress, int component)
{
    const int n = timeline->valueCount();
    // values is flat: with 4 values per key, component 3 of key 2 is at index 11.
    const float from = timeline->values[key * size_t(n) + size_t(component)];
    // Also keeps the last key from reading past the end, since locate() gives it progress 0.
    if (progress <= 0)
        return from;
    float delta = timeline->values[(key + 1) * size_t(n) + size_t(component)] - from;
    if (timeline->type == SP_TIMELINE_ROTATE)
        delta = spWrapDegrees(delta);
    return from + delta * progress;
}

void collectEvents(const spTimeline *timeline, float after, float upTo,
                   std::vector<spEvent *> *events)
{
    for (size_t i = 0; i < timeline->times.size(); ++i) {
        const float t = timeline->times[i];
        // Open at the start and closed at the end, so back-to-back frames neither repeat nor miss
        // an event on their shared boundary.
        if (t > after && t <= upTo)
            events->push_back(timeline->events[i]);
    }
}

void applyTimeline(const spTimeline *timeline, spSkeleton *skeleton, float time, float alpha)
{
    size_t key = 0;
    float progress = 0;
    if (!locate(timeline, time, &key, &progress))
        return;
    const auto value = [&](int component) { return valueAt(timeline, key, progress, component); };
    if (timeline->type == SP_TIMELINE_DRAW_ORDER) {
        // Draw order, like attachments, switches whole at its key and ignores alpha.
        const std::vector<int> &order = timeline->drawOrders[key];
        if (order.empty()) {
            skeleton->drawOrder = skeleton->slotList;
            return;
        }
        for (size_t i = 0; i < order.size(); ++i)
            skeleton->drawOrder[i] = skeleton->slotList[size_t(order[i])];
        return;
    }
    if (timeline->type == SP_TIMELINE_IK_CONSTRAINT) {
        spIkConstraint *constraint = skeleton->ikConstraints[size_t(timeline->index)];
        constraint->mix += (value(0) - constraint->mix) * alpha;
        // Read straight from the key, so the direction does not pass through values between two
        // keys.
        constraint->bendDirection = int(timeline->values[key * 2 + 1]);
        return;
    }
    if (timeline->type == SP_TIMELINE_ATTACHMENT || timeline->type == SP_TIMELINE_COLOR) {
        spSlot *slot = skeleton->slotList[size_t(timeline->index)];
        if (timeline->type == SP_TIMELINE_ATTACHMENT) {
            const std::string &name = timeline->attachmentNames[key];
            slot->attachment = name.empty()
                    ? nullptr
                    : spSkeleton_getAttachmentForSlotIndex(skeleton, timeline->index, name.c_str());
            return;
        }
        slot->r += (value(0) - slot->r) * alpha;
        slot->g += (value(1) - slot->g) * alpha;
        slot->b += (value(2) - slot->b) * alpha;
        slot->a += (value(3) - slot->a) * alpha;
        return;
    }
    spBone *bone = skeleton->bones[size_t(timeline->index)];
    const spBoneData *setup = bone->data;
    switch (timeline->type) {
    case SP_TIMELINE_ROTATE:
        bone->rotation += spWrapDegrees(setup->rotation + value(0) - bone->rotation) * alpha;
        break;
    case SP_TIMELINE_TRANSLATE:
        // Moves from the current value towards setup plus key: setup 10, key 5, current 11 and
        // alpha 0.5 give 13. With alpha 1 the current value drops out.
        bone->x += (setup->x + value(0) - bone->x) * alpha;
        bone->y += (setup->y + value(1) - bone->y) * alpha;
        break;
    case SP_TIMELINE_SCALE:
        bone->scaleX += (setup->scaleX * value(0) - bone->scaleX) * alpha;
        bone->scaleY += (setup->scaleY * value(1) - bone->scaleY) * alpha;
        break;
    case SP_TIMELINE_SHEAR:
        bone->shearX += (setup->shearX + value(0) - bone->shearX) * alpha;
        bone->shearY += (setup->shearY + value(1) - bone->shearY) * alpha;
        break;
    default:
        break;
    }
}

} // namespace

spTimeline::~spTimeline()
{
    for (spEvent *event : events)
        delete event;
}

int spTimeline::valueCount() const
{
    switch (type) {
    case SP_TIMELINE_ROTATE:
        return 1;
    case SP_TIMELINE_COLOR:
        return 4;
    case SP_TIMELINE_ATTACHMENT:
    case SP_TIMELINE_EVENT:
    case SP_TIMELINE_DRAW_ORDER:
        return 0;
    default:
        return 2;
    }
}

spAnimation::~spAnimation()
{
    // Takes the timelines' events with it, so event pointers gathered earlier are dead afterwards.
    for (spTimeline *timeline : timelines)
        delete timeline;
}

float spCurve_apply(const spCurve &curve, float percent)
{
    if (curve.type == SP_CURVE_STEPPED)
        return 0;
    if (curve.type == SP_CURVE_LINEAR || percent <= 0 || percent >= 1)
        return percent;
    // x(t) rises monotonically for control x values in 0...1: find t by bisection.
    float low = 0, high = 1, t = percent;
    // Each pass halves the interval, ending near 0.00000006 wide. With cx 0.5, 0.5 and cy 0, 0,
    // percent 0.5 finds t near 0.5 and returns about 0.125.
    for (int i = 0; i < 24; ++i) {
        t = (low + high) / 2;
        if (bezierCoordinate(t, curve.cx1, curve.cx2) < percent)
            low = t;
        else
            high = t;
    }
    return bezierCoordinate(t, curve.cy1, curve.cy2);
}

void spAnimation_apply(const spAnimation *animation, spSkeleton *skeleton, float lastTime,
                       float time, bool loop, std::vector<spEvent *> *events, float alpha)
{
    const float duration = animation->duration;
    bool wrapped = false;
    if (loop && duration > 0) {
        const float loopedTime = std::fmod(time, duration);
        // For duration 2, lastTime 1.9 and time 2.1 become 1.9 and 0.1 with wrapped set. A
        // negative lastTime is kept as it is, so a first frame still takes events at 0.
        if (lastTime >= 0) {
            const float loopedLast = std::fmod(lastTime, duration);
            wrapped = std::floor(time / duration) > std::floor(lastTime / duration);
            lastTime = loopedLast;
        }
        time = loopedTime;
    }
    for (const spTimeline *timeline : animation->timelines) {
        if (timeline->type != SP_TIMELINE_EVENT) {
            applyTimeline(timeline, skeleton, time, alpha);
        } else if (events) {
            // Finishes the old round, then starts the new one from -1 so that events keyed at 0
            // fire again.
            if (wrapped) {
                collectEvents(timeline, lastTime, duration, events);
                collectEvents(timeline, -1, time, events);
            } else if (lastTime < time) {
                collectEvents(timeline, lastTime, time, events);
            }
        }
    }
}
