#ifndef SPINESKELETON_H
#define SPINESKELETON_H

#include "spineskeletondata.h"

// A posed instance of skeleton data: bones with their local pose and world transform, slots
// with their colour and attachment, and the draw order.

struct spSkeleton;

struct spBone
{
    spBoneData *data = nullptr;
    spSkeleton *skeleton = nullptr;
    spBone *parent = nullptr;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    // The rotation the world transform uses: the pose's, or what a constraint made of it.
    float appliedRotation = 0;
    // World transform: a point (px, py) in the bone's coordinates lies at
    // (m00 * px + m01 * py + worldX, m10 * px + m11 * py + worldY).
    float m00 = 1, m01 = 0, m10 = 0, m11 = 1;
    float worldX = 0, worldY = 0;
};

struct spSlot
{
    spSlotData *data = nullptr;
    spBone *bone = nullptr;
    float r = 1, g = 1, b = 1, a = 1;
    spAttachment *attachment = nullptr;
};

struct spIkConstraint
{
    spIkConstraintData *data = nullptr;
    std::vector<spBone *> bones;
    spBone *target = nullptr;
    float mix = 1; // animated; the data's in the setup pose
    int bendDirection = 1;
};

struct spSkeleton
{
    spSkeletonData *data = nullptr;
    std::vector<spBone *> bones;
    std::vector<spSlot *> slotList;
    std::vector<spSlot *> drawOrder;
    std::vector<spIkConstraint *> ikConstraints;
    spSkin *skin = nullptr;
    float r = 1, g = 1, b = 1, a = 1;
    float time = 0;
    float x = 0, y = 0;
};

spSkeleton *spSkeleton_create(spSkeletonData *data);
void spSkeleton_dispose(spSkeleton *skeleton);
// World transforms from the pose, with the inverse kinematics constraints applied in order.
void spSkeleton_updateWorldTransform(const spSkeleton *skeleton);
void spSkeleton_setToSetupPose(const spSkeleton *skeleton);
void spSkeleton_setBonesToSetupPose(const spSkeleton *skeleton);
void spSkeleton_setSlotsToSetupPose(spSkeleton *skeleton);
// 1 when the skin exists (or the name is null, which removes the skin), 0 otherwise. The
// slots show the new skin's attachments in place of the old skin's of the same name (the
// setup attachments when there was no skin).
int spSkeleton_setSkinByName(spSkeleton *skeleton, const char *skinName);
void spSkeleton_setSkin(spSkeleton *skeleton, spSkin *skin);
spBone *spSkeleton_findBone(const spSkeleton *skeleton, const char *name);
spSlot *spSkeleton_findSlot(const spSkeleton *skeleton, const char *name);
// The attachment from the skeleton's skin, else from the default skin.
spAttachment *spSkeleton_getAttachmentForSlotIndex(const spSkeleton *skeleton, int slotIndex,
                                                   const char *name);
// Null or empty attachmentName clears the slot. 1 on success, 0 for an unknown slot or attachment.
int spSkeleton_setAttachment(spSkeleton *skeleton, const char *slotName,
                             const char *attachmentName);
void spSkeleton_update(spSkeleton *skeleton, float deltaTime);

// An angle in degrees brought into (-180, 180].
float spWrapDegrees(float angle);

void spBone_setToSetupPose(spBone *bone);
// From the bone's position, applied rotation, scale and shear and its parent's world transform.
void spBone_updateWorldTransform(spBone *bone);

#endif // SPINESKELETON_H
