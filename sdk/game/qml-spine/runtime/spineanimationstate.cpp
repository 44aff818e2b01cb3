/*
 * Plays animations on numbered tracks, each with a current entry, perhaps a previous one fading
 * out, and a queue of entries to follow. spAnimationState_update() moves the clocks and starts
 * queued entries; spAnimationState_apply() then poses the skeleton, later tracks over earlier
 * ones, and records how far each entry has been applied. The state owns the entries but only
 * borrows the animations. Notifications are collected first and delivered by flush() after the
 * track changes are done, so the listener may start or clear tracks itself.
 */
#include "spineanimationstate.h"

#include "spineskeletondata.h"

#include <algorithm>
#include <cmath>

namespace {

void notify(spAnimationState *state, int trackIndex, spEventType type, spEvent *event, int loops)
{
    if (state->listener)
        state->notifications.push_back({trackIndex, type, event, loops});
}

// Calls the listener for every waiting notification, including those that listener calls add.
void flush(spAnimationState *state)
{
    // A listener that changes tracks gets here again; the outer loop delivers those notifications
    // in order, without recursion.
    if (state->notifying)
        return;
    state->notifying = true;
    while (!state->notifications.empty() && state->listener) {
        // A copy, because the element is popped before the call.
        const spAnimationState::Notification n = state->notifications.front();
        state->notifications.pop_front();
        state->listener(state, n.trackIndex, n.type, n.event, n.loopCount);
    }
    // Drops what is left if the listener was removed during the loop.
    state->notifications.clear();
    state->notifying = false;
}

void disposeEntry(spTrackEntry *entry)
{
    if (!entry)
        return;
    delete entry->previous;
    delete entry;
}

void ensureTrack(spAnimationState *state, int trackIndex)
{
    // Grows both lists together; tracks skipped over stay null, which the loops below test for.
    if (size_t(trackIndex) >= state->tracks.size()) {
        state->tracks.resize(size_t(trackIndex) + 1, nullptr);
        state->queues.resize(size_t(trackIndex) + 1);
    }
}

// Makes entry the current one of the track, fading out the one before.
void setCurrent(spAnimationState *state, int trackIndex, spTrackEntry *entry)
{
    spTrackEntry *current = state->tracks[size_t(trackIndex)];
    if (current) {
        notify(state, trackIndex, SP_ANIMATION_END, nullptr, 0);
        // Only one outgoing entry is kept: starting a third animation during a fade drops the
        // oldest at once. disposeEntry() relies on this, as it deletes just one level.
        delete current->previous;
        current->previous = nullptr;
        entry->mixDuration
                = spAnimationStateData_getMix(state->data, current->animation, entry->animation);
        if (entry->mixDuration > 0) {
            entry->mixTime = 0;
            entry->previous = current;
        } else {
            delete current;
        }
    }
    state->tracks[size_t(trackIndex)] = entry;
    notify(state, trackIndex, SP_ANIMATION_START, nullptr, 0);
}

void clearQueue(spAnimationState *state, int trackIndex)
{
    for (spTrackEntry *entry : state->queues[size_t(trackIndex)])
        delete entry;
    state->queues[size_t(trackIndex)].clear();
}

void clearTrack(spAnimationState *state, int trackIndex)
{
    if (trackIndex < 0 || size_t(trackIndex) >= state->tracks.size())
        return;
    clearQueue(state, trackIndex);
    spTrackEntry *current = state->tracks[size_t(trackIndex)];
    if (!current)
        return;
    state->tracks[size_t(trackIndex)] = nullptr;
    // The END notification carries only the track index, so it can be delivered after the entry is
    // deleted.
    notify(state, trackIndex, SP_ANIMATION_END, nullptr, 0);
    disposeEntry(current);
}

} // namespace

spAnimationStateData *spAnimationStateData_create(spSkeletonData *skeletonData)
{
    auto *data = new spAnimationStateData;
    data->skeletonData = skeletonData;
    return data;
}

void spAnimationStateData_dispose(spAnimationStateData *data)
{
    delete data;
}

void spAnimationStateData_setMix(spAnimationStateData *data, const spAnimation *from,
                                 const spAnimation *to, float duration)
{
    data->mixes[{from, to}] = duration;
}

void spAnimationStateData_setMixByName(spAnimationStateData *data, const char *fromName,
                                       const char *toName, float duration)
{
    const spAnimation *from = spSkeletonData_findAnimation(data->skeletonData, fromName);
    const spAnimation *to = spSkeletonData_findAnimation(data->skeletonData, toName);
    if (from && to)
        spAnimationStateData_setMix(data, from, to, duration);
}

float spAnimationStateData_getMix(const spAnimationStateData *data, const spAnimation *from,
                                  const spAnimation *to)
{
    // The pair has a direction: a mix set from one animation to another does not cover the way
    // back.
    const auto found = data->mixes.find({from, to});
    return found == data->mixes.end() ? data->defaultMix : found->second;
}

spAnimationState *spAnimationState_create(spAnimationStateData *data)
{
    auto *state = new spAnimationState;
    state->data = data;
    return state;
}

void spAnimationState_dispose(spAnimationState *state)
{
    if (!state)
        return;
    // Clearing the tracks then tells no one, since notify() queues nothing without a listener.
    state->listener = nullptr;
    spAnimationState_clearTracks(state);
    delete state;
}

void spAnimationState_update(spAnimationState *state, float delta)
{
    delta *= state->timeScale;
    for (int i = 0; i < int(state->tracks.size()); ++i) {
        spTrackEntry *current = state->tracks[size_t(i)];
        if (!current)
            continue;
        const float step = delta * current->timeScale;
        current->time += step;
        if (current->previous) {
            current->previous->time += step;
            current->mixTime += step;
        }
        std::deque<spTrackEntry *> &queue = state->queues[size_t(i)];
        // Loops because one long step can pass several entries. At time 3 with delays 2 and 5, the
        // first starts at time 1 and the second's delay becomes 3, now counted from the new
        // entry's start.
        while (!queue.empty() && state->tracks[size_t(i)]->time >= queue.front()->delay) {
            spTrackEntry *next = queue.front();
            queue.pop_front();
            next->time = state->tracks[size_t(i)]->time - next->delay;
            for (spTrackEntry *waiting : queue)
                waiting->delay -= next->delay;
            setCurrent(state, i, next);
        }
        // Read again, as setCurrent() may have replaced or deleted the entry. lastTime moves in
        // spAnimationState_apply(), so the final pose is applied before the track is cleared.
        current = state->tracks[size_t(i)];
        // A single run that ended with nothing after it leaves the track.
        if (!current->loop && queue.empty() && current->lastTime >= current->animation->duration
            && current->lastTime >= 0)
            clearTrack(state, i);
    }
    flush(state);
}

void spAnimationState_apply(spAnimationState *state, spSkeleton *skeleton)
{
    for (int i = 0; i < int(state->tracks.size()); ++i) {
        spTrackEntry *current = state->tracks[size_t(i)];
        if (!current)
            continue;
        state->events.clear();
        if (spTrackEntry *previous = current->previous) {
            // The outgoing animation sets its pose in full and its events are withheld; the
            // incoming one is then blended over it: mixTime 0.1 of 0.4 gives alpha 0.25.
            spAnimation_apply(previous->animation, skeleton, previous->lastTime, previous->time,
                              previous->loop, nullptr, 1);
            previous->lastTime = previous->time;
            const float alpha
                    = current->mixDuration > 0 ? current->mixTime / current->mixDuration : 1;
            spAnimation_apply(current->animation, skeleton, current->lastTime, current->time,
                              current->loop, &state->events, std::min(alpha, 1.f));
            if (alpha >= 1) {
                delete previous;
                current->previous = nullptr;
            }
        } else {
            spAnimation_apply(current->animation, skeleton, current->lastTime, current->time,
                              current->loop, &state->events, 1);
        }
        for (spEvent *event : state->events)
            notify(state, i, SP_ANIMATION_EVENT, event, 0);
        const float duration = current->animation->duration;
        // A negative lastTime would floor to -1 and report a completed loop on the first frame.
        const float last = std::max(current->lastTime, 0.f);
        // A loop completes when the whole number of rounds rises: duration 2, last 3.9 and time
        // 4.1 go from 1 to 2 and report 2 loops. A single run completes on the one call that
        // reaches its end.
        const bool complete = current->loop
                ? duration > 0 && std::floor(current->time / duration) > std::floor(last / duration)
                : current->lastTime < duration && current->time >= duration;
        current->lastTime = current->time;
        if (complete) {
            const int loops = duration > 0 ? int(current->time / duration) : 1;
            notify(state, i, SP_ANIMATION_COMPLETE, nullptr, loops);
        }
    }
    flush(state);
}

void spAnimationState_clearTracks(spAnimationState *state)
{
    for (int i = 0; i < int(state->tracks.size()); ++i)
        clearTrack(state, i);
    state->tracks.clear();
    state->queues.clear();
    flush(state);
}

void spAnimationState_clearTrack(spAnimationState *state, int trackIndex)
{
    clearTrack(state, trackIndex);
    flush(state);
}

spTrackEntry *spAnimationState_setAnimation(spAnimationState *state, int trackIndex,
                                            spAnimation *animation, bool loop)
{
    if (trackIndex < 0 || !animation)
        return nullptr;
    ensureTrack(state, trackIndex);
    // Setting an animation also discards whatever was queued on the track.
    clearQueue(state, trackIndex);
    auto *entry = new spTrackEntry;
    entry->animation = animation;
    entry->loop = loop;
    setCurrent(state, trackIndex, entry);
    flush(state);
    return entry;
}

spTrackEntry *spAnimationState_addAnimation(spAnimationState *state, int trackIndex,
                                            spAnimation *animation, bool loop, float delay)
{
    if (trackIndex < 0 || !animation)
        return nullptr;
    ensureTrack(state, trackIndex);
    std::deque<spTrackEntry *> &queue = state->queues[size_t(trackIndex)];
    spTrackEntry *current = state->tracks[size_t(trackIndex)];
    auto *entry = new spTrackEntry;
    entry->animation = animation;
    entry->loop = loop;
    // An idle track starts the entry at once and ignores delay.
    if (!current) {
        setCurrent(state, trackIndex, entry);
        flush(state);
        return entry;
    }
    // Delays count from the start of the current entry.
    float start = 0;
    spTrackEntry *before = current;
    // Queued delays already count from the current entry's start, so the last one is taken as it
    // is, not summed.
    for (spTrackEntry *queued : queue) {
        start = queued->delay;
        before = queued;
    }
    // A delay of 0 or less counts back from the end of the entry before: duration 2 with mix 0.25
    // and delay 0 gives 1.75, so the fade ends with the old animation. Behind an entry queued at
    // 4, the new one gets 5.75.
    if (delay <= 0) {
        delay += before->animation->duration
                - spAnimationStateData_getMix(state->data, before->animation, animation);
        delay = std::max(delay, 0.f);
    }
    entry->delay = start + delay;
    queue.push_back(entry);
    return entry;
}

spTrackEntry *spAnimationState_getCurrent(const spAnimationState *state, int trackIndex)
{
    if (trackIndex < 0 || size_t(trackIndex) >= state->tracks.size())
        return nullptr;
    return state->tracks[size_t(trackIndex)];
}
