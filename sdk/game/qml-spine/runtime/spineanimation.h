#ifndef SPINEANIMATION_H
#define SPINEANIMATION_H

#include "spineskeleton.h"

#include <string>
#include <vector>

// Keyframed animations. A timeline keys one property of one bone or slot, or the events; between
// two keys the value follows the curve of the earlier key: linear, stepped (holds the earlier
// value) or a cubic bezier through (0, 0), (cx1, cy1), (cx2, cy2), (1, 1).

enum spTimelineType {
    SP_TIMELINE_ROTATE, // angle added to the setup rotation
    SP_TIMELINE_TRANSLATE, // x, y added to the setup position
    SP_TIMELINE_SCALE, // x, y multiplied with the setup scale
    SP_TIMELINE_SHEAR, // x, y added to the setup shear
    SP_TIMELINE_ATTACHMENT, // the slot's attachment by name
    SP_TIMELINE_COLOR, // the slot's r, g, b, a
    SP_TIMELINE_EVENT,
    SP_TIMELINE_IK_CONSTRAINT, // the constraint's mix and (held, not blended) bend direction
    SP_TIMELINE_DRAW_ORDER // the order in which the slots are drawn
};

enum spCurveType { SP_CURVE_LINEAR, SP_CURVE_STEPPED, SP_CURVE_BEZIER };

struct spCurve
{
    spCurveType type = SP_CURVE_LINEAR;
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;
};

struct spTimeline
{
    ~spTimeline();
    spTimelineType type = SP_TIMELINE_ROTATE;
    int index = 0; // bone index, slot index or inverse kinematics constraint index
    std::vector<float> times;
    std::vector<float> values; // valueCount() per key
    std::vector<spCurve> curves; // one per key
    std::vector<std::string> attachmentNames; // attachment keys; empty clears the slot
    std::vector<spEvent *> events; // event keys, owned
    // Draw order keys: slot indices in drawing order; empty for the setup order.
    std::vector<std::vector<int>> drawOrders;
    int valueCount() const;
};

struct spAnimation
{
    ~spAnimation();
    std::string name;
    float duration = 0;
    std::vector<spTimeline *> timelines;
};

// The eased progress (0 to 1) of a curve at the linear progress percent.
float spCurve_apply(const spCurve &curve, float percent);

// Poses the skeleton at time (wrapped into the duration when looping), blended with the current
// pose by alpha (1 sets it). Events keyed after lastTime up to time are appended to events,
// when given; a negative lastTime also takes the events keyed at 0.
void spAnimation_apply(const spAnimation *animation, spSkeleton *skeleton, float lastTime,
                       float time, bool loop, std::vector<spEvent *> *events, float alpha);

#endif // SPINEANIMATION_H
