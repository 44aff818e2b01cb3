#ifndef SPINESKELETONDATA_H
#define SPINESKELETONDATA_H

#include <string>
#include <vector>

// Setup-pose records of a skeleton as read from its JSON description: bones, slots, skins with
// their attachments, event definitions and animations. Positions are in the bone's coordinate
// system with y pointing up; angles in degrees counter-clockwise.

struct spBone;
struct spSlot;
struct spAnimation;

struct spBoneData
{
    std::string name;
    spBoneData *parent = nullptr;
    int index = 0;
    float length = 0;
    float x = 0, y = 0, rotation = 0;
    float scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
};

struct spSlotData
{
    std::string name;
    spBoneData *boneData = nullptr;
    int index = 0;
    float r = 1, g = 1, b = 1, a = 1;
    std::string attachmentName; // empty: no attachment in the setup pose
    bool additiveBlending = false;
};

enum spAttachmentType {
    SP_ATTACHMENT_REGION = 0,
    SP_ATTACHMENT_BOUNDING_BOX = 1,
    SP_ATTACHMENT_MESH = 2,
    SP_ATTACHMENT_SKINNED_MESH = 3
};

struct spAttachment
{
    virtual ~spAttachment() = default;
    std::string name;
    spAttachmentType type = SP_ATTACHMENT_REGION;
};

// A textured quad. Corners in the order bottom-left, top-left, top-right, bottom-right.
struct spRegionAttachment : spAttachment
{
    std::string path;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    float r = 1, g = 1, b = 1, a = 1;
    void *rendererObject = nullptr; // the atlas region
    float offset[8] = {}; // corner positions in the bone's coordinates
    float uvs[8] = {};
};

struct spBoundingBoxAttachment : spAttachment
{
    std::vector<float> vertices;
};

// Triangles whose vertices are fixed in the slot bone's coordinates.
struct spMeshAttachment : spAttachment
{
    std::string path;
    std::vector<float> vertices; // x, y pairs
    std::vector<float> uvs; // on the atlas page
    std::vector<int> triangles;
    float r = 1, g = 1, b = 1, a = 1;
    void *rendererObject = nullptr;
    int verticesCount() const { return int(vertices.size()); }
    int trianglesCount() const { return int(triangles.size()); }
};

// Triangles whose vertices are weighted sums of points in several bones' coordinates.
struct spSkinnedMeshAttachment : spAttachment
{
    std::string path;
    std::vector<int> bones; // per vertex: influence count, then that many bone indices
    std::vector<float> weights; // per influence: x, y in the bone's coordinates, weight
    std::vector<float> uvs;
    std::vector<int> triangles;
    float r = 1, g = 1, b = 1, a = 1;
    void *rendererObject = nullptr;
    int uvsCount() const { return int(uvs.size()); }
    int trianglesCount() const { return int(triangles.size()); }
};

struct spSkin
{
    std::string name;
    struct Entry
    {
        int slotIndex;
        spAttachment *attachment;
    };
    std::vector<Entry> entries; // owns the attachments
};

struct spEventData
{
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct spEvent
{
    spEventData *data = nullptr;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// Inverse kinematics: one bone turned to point at the target bone, or a parent and its child
// bent so that the child's tip reaches it; mix 0 leaves the pose alone, 1 applies it fully.
struct spIkConstraintData
{
    std::string name;
    std::vector<spBoneData *> bones; // one bone, or a bone and its child
    spBoneData *target = nullptr;
    float mix = 1;
    int bendDirection = 1; // 1 bends positively (counter-clockwise), -1 the other way
};

struct spSkeletonData
{
    std::vector<spBoneData *> bones; // parents before their children
    std::vector<spSlotData *> slotList; // in setup draw order
    std::vector<spSkin *> skins;
    spSkin *defaultSkin = nullptr;
    std::vector<spEventData *> events;
    std::vector<spAnimation *> animations;
    std::vector<spIkConstraintData *> ikConstraints; // in the order they are applied
    float width = 0, height = 0;
};

void spSkeletonData_dispose(spSkeletonData *data);
spBoneData *spSkeletonData_findBone(const spSkeletonData *data, const char *name);
spSlotData *spSkeletonData_findSlot(const spSkeletonData *data, const char *name);
spSkin *spSkeletonData_findSkin(const spSkeletonData *data, const char *name);
spEventData *spSkeletonData_findEvent(const spSkeletonData *data, const char *name);
spAnimation *spSkeletonData_findAnimation(const spSkeletonData *data, const char *name);
spIkConstraintData *spSkeletonData_findIkConstraint(const spSkeletonData *data, const char *name);

spAttachment *spSkin_getAttachment(const spSkin *skin, int slotIndex, const char *name);

// Corner offsets from position, rotation, scale and size; called once the attachment is read.
void spRegionAttachment_updateOffset(spRegionAttachment *attachment);
// Texture coordinates from the atlas region (rotated regions turn the corners).
void spRegionAttachment_setUVs(spRegionAttachment *attachment, float u, float v, float u2, float v2,
                               bool rotate);

// World positions of the attachment's vertices as x, y pairs: 8 floats for a region, the
// vertex-float count of a mesh, the uv count of a skinned mesh.
void spRegionAttachment_computeWorldVertices(const spRegionAttachment *attachment,
                                             const spBone *bone, float *worldVertices);
void spMeshAttachment_computeWorldVertices(const spMeshAttachment *attachment, const spSlot *slot,
                                           float *worldVertices);
void spSkinnedMeshAttachment_computeWorldVertices(const spSkinnedMeshAttachment *attachment,
                                                  const spSlot *slot, float *worldVertices);

#endif // SPINESKELETONDATA_H
