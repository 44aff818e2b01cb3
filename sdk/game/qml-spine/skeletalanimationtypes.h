#ifndef SKELETALANIMATIONTYPES_H
#define SKELETALANIMATIONTYPES_H

// Registers the skeleton item with its event types, the list interpolator that animates the
// mesh items' lists, the mesh items and the converted bones under the module given.
void registerSkeletalAnimationTypes(const char *uri, int major);

#endif // SKELETALANIMATIONTYPES_H
