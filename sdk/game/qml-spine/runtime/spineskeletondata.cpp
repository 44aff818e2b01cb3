/*
 * Frees a skeleton's setup data, looks its records up by name and turns attachments into vertex
 * positions. A region's corners are first placed in bone coordinates by
 * spRegionAttachment_updateOffset and later moved into the world, so the offsets must be computed
 * again after its size, scale, rotation or position changes. Meshes go from stored vertices to
 * world positions through one bone, or through several weighted ones. The world functions read the
 * bones' current matrices, which must be up to date, and write into a buffer that the caller has
 * made large enough.
 */
#include "spineskeletondata.h"

#include "spineanimation.h"
#include "spineskeleton.h"

#include <cmath>

namespace {

// Linear search that returns the first match in list order, or null for a null name or no match.
// The item still belongs to the list's owner.
template<typename T>
T *findByName(const std::vector<T *> &list, const char *name)
{
    if (!name)
        return nullptr;
    for (T *item : list) {
        if (item->name == name)
            return item;
    }
    return nullptr;
}

// The 2x2 matrix turns and scales the point before the world position is added, so (0, 0) lands on
// the bone's world origin.
void transform(const spBone *bone, float x, float y, float *out)
{
    out[0] = bone->m00 * x + bone->m01 * y + bone->worldX;
    out[1] = bone->m10 * x + bone->m11 * y + bone->worldY;
}

} // namespace

void spSkeletonData_dispose(spSkeletonData *data)
{
    if (!data)
        return;
    for (spBoneData *bone : data->bones)
        delete bone;
    for (spSlotData *slot : data->slotList)
        delete slot;
    // Attachments go with the skin whose entries hold them; the virtual destructor of spAttachment
    // makes deletion through the base pointer correct. defaultSkin gets no delete of its own,
    // because the reader points it at one of these skins.
    for (spSkin *skin : data->skins) {
        for (const spSkin::Entry &entry : skin->entries)
            delete entry.attachment;
        delete skin;
    }
    for (spEventData *event : data->events)
        delete event;
    for (spAnimation *animation : data->animations)
        delete animation;
    for (spIkConstraintData *constraint : data->ikConstraints)
        delete constraint;
    delete data;
}

spBoneData *spSkeletonData_findBone(const spSkeletonData *data, const char *name)
{
    return findByName(data->bones, name);
}

spIkConstraintData *spSkeletonData_findIkConstraint(const spSkeletonData *data, const char *name)
{
    return findByName(data->ikConstraints, name);
}

spSlotData *spSkeletonData_findSlot(const spSkeletonData *data, const char *name)
{
    return findByName(data->slotList, name);
}

spSkin *spSkeletonData_findSkin(const spSkeletonData *data, const char *name)
{
    return findByName(data->skins, name);
}

spEventData *spSkeletonData_findEvent(const spSkeletonData *data, const char *name)
{
    return findByName(data->events, name);
}

spAnimation *spSkeletonData_findAnimation(const spSkeletonData *data, const char *name)
{
    return findByName(data->animations, name);
}

spAttachment *spSkin_getAttachment(const spSkin *skin, int slotIndex, const char *name)
{
    for (const spSkin::Entry &entry : skin->entries) {
        if (entry.slotIndex == slotIndex && entry.attachment->name == name)
            return entry.attachment;
    }
    return nullptr;
}

void spRegionAttachment_updateOffset(spRegionAttachment *a)
{
    const float left = -a->width / 2 * a->scaleX;
    const float bottom = -a->height / 2 * a->scaleY;
    const float right = a->width / 2 * a->scaleX;
    const float top = a->height / 2 * a->scaleY;
    // Scaling comes first, then the turn, then the shift by x and y. A 20 by 10 region turned by
    // 90 degrees at the origin has its bottom-left corner (-10, -5) moved to (5, -10).
    const float radians = a->rotation * 3.14159265358979323846f / 180.f;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    const float corners[8] = {left, bottom, left, top, right, top, right, bottom};
    for (int i = 0; i < 8; i += 2) {
        a->offset[i] = corners[i] * cosine - corners[i + 1] * sine + a->x;
        a->offset[i + 1] = corners[i] * sine + corners[i + 1] * cosine + a->y;
    }
}

void spRegionAttachment_setUVs(spRegionAttachment *a, float u, float v, float u2, float v2,
                               bool rotate)
{
    // Page corners of the region's bottom-left, top-left, top-right and bottom-right corner;
    // a region turned clockwise on its page has its top-left corner at the page's top right.
    const float upright[8] = {u, v2, u, v, u2, v, u2, v2};
    const float turned[8] = {u, v, u2, v, u2, v2, u, v2};
    const float *source = rotate ? turned : upright;
    for (int i = 0; i < 8; ++i)
        a->uvs[i] = source[i];
}

void spRegionAttachment_computeWorldVertices(const spRegionAttachment *attachment,
                                             const spBone *bone, float *worldVertices)
{
    for (int i = 0; i < 8; i += 2)
        transform(bone, attachment->offset[i], attachment->offset[i + 1], worldVertices + i);
}

void spMeshAttachment_computeWorldVertices(const spMeshAttachment *attachment, const spSlot *slot,
                                           float *worldVertices)
{
    const size_t count = attachment->vertices.size();
    for (size_t i = 0; i + 1 < count; i += 2) {
        transform(slot->bone, attachment->vertices[i], attachment->vertices[i + 1],
                  worldVertices + i);
    }
}

// Walks two packed lists at different speeds: b passes a count and then one bone index per
// influence, w passes three floats per influence. The weights are not normalised here, so a sum
// other than 1 scales the result. The loop ends by the uv count, which the reader has matched to
// the number of packed vertices.
void spSkinnedMeshAttachment_computeWorldVertices(const spSkinnedMeshAttachment *attachment,
                                                  const spSlot *slot, float *worldVertices)
{
    const std::vector<spBone *> &bones = slot->bone->skeleton->bones;
    size_t b = 0, w = 0;
    for (int v = 0; v + 1 < attachment->uvsCount(); v += 2) {
        float x = 0, y = 0;
        const int influences = attachment->bones[b++];
        for (int i = 0; i < influences; ++i, w += 3) {
            float point[2];
            transform(bones[size_t(attachment->bones[b++])], attachment->weights[w],
                      attachment->weights[w + 1], point);
            x += point[0] * attachment->weights[w + 2];
            y += point[1] * attachment->weights[w + 2];
        }
        worldVertices[v] = x;
        worldVertices[v + 1] = y;
    }
}
