#ifndef SPINEANIMATIONSTATE_H
#define SPINEANIMATIONSTATE_H

#include "spineanimation.h"

#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Plays animations on numbered tracks (applied in track order), crossfading from one animation
// to the next on a track over the mix duration set for the pair, and reports what happens to a
// listener: start and end of an entry, completion of a loop or of a single run, and the events
// keyed in the animation.

enum spEventType {
    SP_ANIMATION_START = 0,
    SP_ANIMATION_END = 1,
    SP_ANIMATION_COMPLETE = 2,
    SP_ANIMATION_EVENT = 3
};

struct spAnimationStateData
{
    spSkeletonData *skeletonData = nullptr;
    float defaultMix = 0;
    std::map<std::pair<const spAnimation *, const spAnimation *>, float> mixes;
};

spAnimationStateData *spAnimationStateData_create(spSkeletonData *skeletonData);
void spAnimationStateData_dispose(spAnimationStateData *data);
void spAnimationStateData_setMix(spAnimationStateData *data, const spAnimation *from,
                                 const spAnimation *to, float duration);
// Unknown names set nothing.
void spAnimationStateData_setMixByName(spAnimationStateData *data, const char *fromName,
                                       const char *toName, float duration);
float spAnimationStateData_getMix(const spAnimationStateData *data, const spAnimation *from,
                                  const spAnimation *to);

struct spTrackEntry
{
    spAnimation *animation = nullptr;
    bool loop = false;
    float delay = 0; // queued entries: seconds into the entry before them
    float time = 0;
    float lastTime = -1; // before the first apply
    float timeScale = 1;
    spTrackEntry *previous = nullptr; // the entry fading out
    float mixTime = 0, mixDuration = 0;
};

struct spAnimationState;
using spAnimationStateListener = void (*)(spAnimationState *state, int trackIndex, spEventType type,
                                          spEvent *event, int loopCount);

struct spAnimationState
{
    spAnimationStateData *data = nullptr;
    float timeScale = 1;
    std::vector<spTrackEntry *> tracks; // current entry per track, or null
    std::vector<std::deque<spTrackEntry *>> queues; // entries waiting per track
    void *rendererObject = nullptr;
    spAnimationStateListener listener = nullptr;
    std::vector<spEvent *> events; // scratch list of apply
    // Listener calls wait here until the operation that caused them has finished, so that a
    // listener may change the state.
    struct Notification
    {
        int trackIndex;
        spEventType type;
        spEvent *event;
        int loopCount;
    };
    std::deque<Notification> notifications;
    bool notifying = false;
};

spAnimationState *spAnimationState_create(spAnimationStateData *data);
void spAnimationState_dispose(spAnimationState *state);
// Advances every track; queued entries whose delay has passed become current.
void spAnimationState_update(spAnimationState *state, float delta);
void spAnimationState_apply(spAnimationState *state, spSkeleton *skeleton);
void spAnimationState_clearTracks(spAnimationState *state);
void spAnimationState_clearTrack(spAnimationState *state, int trackIndex);
// Replaces the track's entry and its queue; the old entry fades out over the pair's mix. The
// entry returned is gone if a listener called meanwhile replaced or cleared the track.
spTrackEntry *spAnimationState_setAnimation(spAnimationState *state, int trackIndex,
                                            spAnimation *animation, bool loop);
// Queues after the track's last entry. A delay of 0 or less counts from the end of the entry
// before (less the mix between the two); without any entry the animation starts at once.
spTrackEntry *spAnimationState_addAnimation(spAnimationState *state, int trackIndex,
                                            spAnimation *animation, bool loop, float delay);
spTrackEntry *spAnimationState_getCurrent(const spAnimationState *state, int trackIndex);

#endif // SPINEANIMATIONSTATE_H
