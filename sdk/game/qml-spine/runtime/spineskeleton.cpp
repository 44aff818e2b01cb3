/*
 * Builds a posable skeleton from its data, resets it to the setup pose and turns local poses into
 * world transforms. The skeleton owns its bones, slots and constraints but only points to the data
 * and skins, which must outlive it. Callers change the local fields and then run
 * spSkeleton_updateWorldTransform. That copies each rotation to appliedRotation, which is all the
 * constraints alter, so the pose itself survives. Bones must be stored with parents before
 * children, since creation and every transform pass rely on it.
 */
#include "spineskeleton.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float degreesToRadians = 3.14159265358979323846f / 180.f;
constexpr float radiansToDegrees = 180.f / 3.14159265358979323846f;

// The pose's rotation turned towards another by the mix, the short way round.
float mixRotation(float from, float to, float mix)
{
    // From 170 to -170 the difference of -340 wraps to 20, so a mix of 0.5 gives 180 rather than a
    // turn back through 0. The sum itself is not wrapped.
    return from + spWrapDegrees(to - from) * mix;
}

// A world point in the coordinates that the bone's position is given in.
void toParentSpace(const spBone *bone, float x, float y, float *px, float *py)
{
    const spBone *p = bone->parent;
    if (!p) {
        *px = x - bone->skeleton->x;
        *py = y - bone->skeleton->y;
        return;
    }
    // The parent's 2x2 matrix is inverted below. A determinant of 0, as from a scale of 0, has no
    // inverse; the bone's own position is returned then, which makes the one-bone solver do
    // nothing.
    const float det = p->m00 * p->m11 - p->m01 * p->m10;
    const float dx = x - p->worldX, dy = y - p->worldY;
    if (det == 0) {
        *px = bone->x;
        *py = bone->y;
        return;
    }
    *px = (dx * p->m11 - dy * p->m01) / det;
    *py = (dy * p->m00 - dx * p->m10) / det;
}

// One bone: its x axis points at the target.
void solveIk(spBone *bone, float targetX, float targetY, float mix)
{
    float x = 0, y = 0;
    toParentSpace(bone, targetX, targetY, &x, &y);
    // A target on the bone's origin gives no direction, so the applied rotation stays as it was.
    if (x == bone->x && y == bone->y)
        return;
    // shearX comes off because spBone_updateWorldTransform adds it to the rotation when it places
    // the x axis.
    const float angle = std::atan2(y - bone->y, x - bone->x) * radiansToDegrees - bone->shearX;
    // The blend starts from the pose's rotation, not the applied one, so a later constraint on the
    // same bone replaces the earlier result.
    bone->appliedRotation = mixRotation(bone->rotation, angle, mix);
}

// A bone and its child: the two sides of a triangle whose third side ends at the target, bent
// to the positive (counter-clockwise) or negative side. Solved in the parent bone's parent's
// coordinates, taking the parent bone's scale as uniform.
void solveIk(spBone *parent, spBone *child, float targetX, float targetY, int bendDirection,
             float mix)
{
    float x = 0, y = 0;
    toParentSpace(parent, targetX, targetY, &x, &y);
    const float dx = x - parent->x, dy = y - parent->y;
    const float cx = child->x * parent->scaleX, cy = child->y * parent->scaleY;
    // l1 is the distance between the two bones' origins, l2 the scaled length of the child.
    const float l1 = std::hypot(cx, cy);
    const float l2 = child->data->length * child->scaleX * parent->scaleX;
    float a2 = 0;
    // With a side of almost no length the division would blow up, so the bend stays 0.
    if (l1 * l2 > 1e-6f) {
        // Law of cosines for the bend at the child. Sides of 10 and 10 with the target 10 away
        // give -0.5, a bend of 120 degrees. A target 30 away gives 3.5, which is clamped to 1: the
        // bones lie straight and point at it without reaching it.
        const float cosine = (dx * dx + dy * dy - l1 * l1 - l2 * l2) / (2 * l1 * l2);
        a2 = std::acos(std::max(-1.f, std::min(1.f, cosine))) * float(bendDirection);
    }
    // The target's direction less the angle that the bend adds. In the example with sides of 10,
    // atan2(8.66, 5) is 60 degrees, so for a target at 0 degrees the parent points to -60 and the
    // child to 60, ending at (10, 0).
    const float a1 = std::atan2(dy, dx) - std::atan2(l2 * std::sin(a2), l1 + l2 * std::cos(a2));
    // a1 is the direction from the parent's origin to the child's, a1 + a2 the child's own.
    const float parentRotation = (a1 - std::atan2(cy, cx)) * radiansToDegrees - parent->shearX;
    // The child's rotation counts from the parent's x axis, which lies at parentRotation plus the
    // parent's shearX, so both are taken off again.
    const float childRotation
            = (a1 + a2) * radiansToDegrees - parentRotation - parent->shearX - child->shearX;
    parent->appliedRotation = mixRotation(parent->rotation, parentRotation, mix);
    child->appliedRotation = mixRotation(child->rotation, childRotation, mix);
}

// Recomputes the whole skeleton, not just the bones a constraint changed, so that their
// descendants and later targets follow.
void updateBoneTransforms(const spSkeleton *skeleton)
{
    for (spBone *bone : skeleton->bones)
        spBone_updateWorldTransform(bone);
}
} // namespace

float spWrapDegrees(float angle)
{
    // fmod keeps the sign, so the value lies between -360 and 360 and one correction is enough:
    // 190 becomes -170, and -180 becomes 180.
    angle = std::fmod(angle, 360.f);
    if (angle > 180.f)
        angle -= 360.f;
    else if (angle <= -180.f)
        angle += 360.f;
    return angle;
}

void spBone_setToSetupPose(spBone *bone)
{
    const spBoneData *d = bone->data;
    bone->x = d->x;
    bone->y = d->y;
    bone->rotation = d->rotation;
    // Reset along with the rotation, because spBone_updateWorldTransform reads only the applied
    // one.
    bone->appliedRotation = d->rotation;
    bone->scaleX = d->scaleX;
    bone->scaleY = d->scaleY;
    bone->shearX = d->shearX;
    bone->shearY = d->shearY;
}

void spBone_updateWorldTransform(spBone *bone)
{
    const float rotationX = (bone->appliedRotation + bone->shearX) * degreesToRadians;
    // The y axis has an angle of its own, 90 degrees on from the x axis, so each shear tilts one
    // axis alone.
    const float rotationY = (bone->appliedRotation + 90.f + bone->shearY) * degreesToRadians;
    const float la = std::cos(rotationX) * bone->scaleX;
    const float lb = std::cos(rotationY) * bone->scaleY;
    const float lc = std::sin(rotationX) * bone->scaleX;
    const float ld = std::sin(rotationY) * bone->scaleY;
    const spBone *p = bone->parent;
    if (!p) {
        bone->m00 = la;
        bone->m01 = lb;
        bone->m10 = lc;
        bone->m11 = ld;
        // Only root bones add the skeleton's position; the others inherit it through their
        // parents.
        bone->worldX = bone->x + bone->skeleton->x;
        bone->worldY = bone->y + bone->skeleton->y;
        return;
    }
    // Uses the parent's world transform as it stands, so the parent must have been updated first.
    bone->worldX = p->m00 * bone->x + p->m01 * bone->y + p->worldX;
    bone->worldY = p->m10 * bone->x + p->m11 * bone->y + p->worldY;
    bone->m00 = p->m00 * la + p->m01 * lc;
    bone->m01 = p->m00 * lb + p->m01 * ld;
    bone->m10 = p->m10 * la + p->m11 * lc;
    bone->m11 = p->m10 * lb + p->m11 * ld;
}

spSkeleton *spSkeleton_create(spSkeletonData *data)
{
    auto *skeleton = new spSkeleton;
    skeleton->data = data;
    for (spBoneData *boneData : data->bones) {
        auto *bone = new spBone;
        bone->data = boneData;
        bone->skeleton = skeleton;
        // The index in the data must equal the position in this list, and the parent must already
        // have been created.
        bone->parent
                = boneData->parent ? skeleton->bones[size_t(boneData->parent->index)] : nullptr;
        skeleton->bones.push_back(bone);
    }
    for (spSlotData *slotData : data->slotList) {
        auto *slot = new spSlot;
        slot->data = slotData;
        slot->bone = skeleton->bones[size_t(slotData->boneData->index)];
        skeleton->slotList.push_back(slot);
    }
    for (spIkConstraintData *constraintData : data->ikConstraints) {
        auto *constraint = new spIkConstraint;
        constraint->data = constraintData;
        for (const spBoneData *boneData : constraintData->bones)
            constraint->bones.push_back(skeleton->bones[size_t(boneData->index)]);
        constraint->target = skeleton->bones[size_t(constraintData->target->index)];
        skeleton->ikConstraints.push_back(constraint);
    }
    // Needs all bones, slots and constraints in place. No skin is set yet, so setup attachments
    // can come only from the default skin.
    spSkeleton_setToSetupPose(skeleton);
    spSkeleton_updateWorldTransform(skeleton);
    return skeleton;
}

void spSkeleton_dispose(spSkeleton *skeleton)
{
    if (!skeleton)
        return;
    for (spBone *bone : skeleton->bones)
        delete bone;
    for (spSlot *slot : skeleton->slotList)
        delete slot;
    for (spIkConstraint *constraint : skeleton->ikConstraints)
        delete constraint;
    delete skeleton;
}

void spSkeleton_updateWorldTransform(const spSkeleton *skeleton)
{
    // Drops the previous results; otherwise a constraint whose mix has fallen to 0 would keep its
    // last effect.
    for (spBone *bone : skeleton->bones)
        bone->appliedRotation = bone->rotation;
    updateBoneTransforms(skeleton);
    // Each constraint reads the world transforms that the ones before it left.
    for (const spIkConstraint *constraint : skeleton->ikConstraints) {
        if (constraint->mix == 0)
            continue;
        const spBone *target = constraint->target;
        // Any count other than one is solved as a pair from the first two bones, so a constraint
        // must have at least one bone, and two if not exactly one.
        if (constraint->bones.size() == 1)
            solveIk(constraint->bones[0], target->worldX, target->worldY, constraint->mix);
        else
            solveIk(constraint->bones[0], constraint->bones[1], target->worldX, target->worldY,
                    constraint->bendDirection, constraint->mix);
        updateBoneTransforms(skeleton);
    }
}

void spSkeleton_setToSetupPose(const spSkeleton *skeleton)
{
    spSkeleton_setBonesToSetupPose(skeleton);
    spSkeleton_setSlotsToSetupPose(const_cast<spSkeleton *>(skeleton));
}

void spSkeleton_setBonesToSetupPose(const spSkeleton *skeleton)
{
    for (spBone *bone : skeleton->bones)
        spBone_setToSetupPose(bone);
    // Mix and bend direction count as part of the bone pose, so resetting only the slots leaves
    // them alone.
    for (spIkConstraint *constraint : skeleton->ikConstraints) {
        constraint->mix = constraint->data->mix;
        constraint->bendDirection = constraint->data->bendDirection;
    }
}

void spSkeleton_setSlotsToSetupPose(spSkeleton *skeleton)
{
    // Copies the list, which undoes any reordering and leaves slotList in data order for lookups
    // by index.
    skeleton->drawOrder = skeleton->slotList;
    for (size_t i = 0; i < skeleton->slotList.size(); ++i) {
        spSlot *slot = skeleton->slotList[i];
        const spSlotData *d = slot->data;
        slot->r = d->r;
        slot->g = d->g;
        slot->b = d->b;
        slot->a = d->a;
        // A name found in neither the current nor the default skin leaves the slot empty.
        slot->attachment = d->attachmentName.empty()
                ? nullptr
                : spSkeleton_getAttachmentForSlotIndex(skeleton, int(i), d->attachmentName.c_str());
    }
}

void spSkeleton_setSkin(spSkeleton *skeleton, spSkin *skin)
{
    if (skin == skeleton->skin)
        return;
    for (size_t i = 0; i < skeleton->slotList.size(); ++i) {
        spSlot *slot = skeleton->slotList[i];
        // Removing the skin leaves the slots showing what they had; only later lookups change.
        if (!skin)
            break;
        if (!skeleton->skin) {
            // Without a skin before, the setup attachments come from the new skin.
            const std::string &name = slot->data->attachmentName;
            if (spAttachment *attachment
                = name.empty() ? nullptr : spSkin_getAttachment(skin, int(i), name.c_str()))
                slot->attachment = attachment;
            continue;
        }
        // An attachment of the old skin gives way to the new skin's one of the same name.
        if (!slot->attachment
            || spSkin_getAttachment(skeleton->skin, int(i), slot->attachment->name.c_str())
                    != slot->attachment)
            continue;
        // If the new skin has nothing of that name, the slot keeps the old skin's attachment.
        if (spAttachment *attachment
            = spSkin_getAttachment(skin, int(i), slot->attachment->name.c_str()))
            slot->attachment = attachment;
    }
    // Set last, because the loop compares against the old skin.
    skeleton->skin = skin;
}

int spSkeleton_setSkinByName(spSkeleton *skeleton, const char *skinName)
{
    if (!skinName) {
        spSkeleton_setSkin(skeleton, nullptr);
        return 1;
    }
    spSkin *skin = spSkeletonData_findSkin(skeleton->data, skinName);
    // An unknown name leaves the current skin in place.
    if (!skin)
        return 0;
    spSkeleton_setSkin(skeleton, skin);
    return 1;
}

spBone *spSkeleton_findBone(const spSkeleton *skeleton, const char *name)
{
    for (spBone *bone : skeleton->bones) {
        if (bone->data->name == name)
            return bone;
    }
    return nullptr;
}

spSlot *spSkeleton_findSlot(const spSkeleton *skeleton, const char *name)
{
    for (spSlot *slot : skeleton->slotList) {
        if (slot->data->name == name)
            return slot;
    }
    return nullptr;
}

spAttachment *spSkeleton_getAttachmentForSlotIndex(const spSkeleton *skeleton, int slotIndex,
                                                   const char *name)
{
    if (skeleton->skin) {
        if (spAttachment *attachment = spSkin_getAttachment(skeleton->skin, slotIndex, name))
            return attachment;
    }
    // The fallback works per name, so a skin needs to hold only what differs from the default one.
    if (skeleton->data->defaultSkin)
        return spSkin_getAttachment(skeleton->data->defaultSkin, slotIndex, name);
    return nullptr;
}

int spSkeleton_setAttachment(spSkeleton *skeleton, const char *slotName, const char *attachmentName)
{
    spSlot *slot = slotName ? spSkeleton_findSlot(skeleton, slotName) : nullptr;
    if (!slot)
        return 0;
    if (!attachmentName || !*attachmentName) {
        slot->attachment = nullptr;
        return 1;
    }
    spAttachment *attachment
            = spSkeleton_getAttachmentForSlotIndex(skeleton, slot->data->index, attachmentName);
    // A failed lookup leaves the slot's present attachment showing, unlike an empty name.
    if (!attachment)
        return 0;
    slot->attachment = attachment;
    return 1;
}

// Advances only the clock; the pose and the world transforms stay as they are.
void spSkeleton_update(spSkeleton *skeleton, float deltaTime)
{
    skeleton->time += deltaTime;
}
