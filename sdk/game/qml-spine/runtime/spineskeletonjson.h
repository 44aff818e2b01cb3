#ifndef SPINESKELETONJSON_H
#define SPINESKELETONJSON_H

#include "spineatlas.h"
#include "spineskeletondata.h"

#include <string>
#include <vector>

// Reads skeleton data from its JSON description, finding the attachments' images in an atlas
// and multiplying every length by scale. The description is one object:
//
//   "skeleton": {"width": w, "height": h}                      (optional)
//   "bones": [{"name", "parent", "length", "x", "y", "rotation", "scaleX", "scaleY",
//              "shearX", "shearY"}, ...]                      parents first; the root has none
//   "slots": [{"name", "bone", "color": "rrggbbaa", "attachment", "blend": "additive"}, ...]
//   "skins": {skin: {slot: {attachment: {...}}}}
//       region (the default "type"): "path" (atlas region, else the attachment's name),
//           "x", "y", "rotation", "scaleX", "scaleY", "width", "height", "color"
//       "mesh": "path", "vertices" (x, y pairs), "uvs" (u, v in the region), "triangles", "color"
//       "skinnedmesh": as a mesh, "vertices" per vertex: the influence count n, then n times
//           bone index, x, y (in that bone), weight
//       "boundingbox": "vertices"
//   "ik": [{"name", "bones": [bone] or [bone, its child], "target", "mix", "bendPositive"}, ...]
//   "events": {name: {"int", "float", "string"}}
//   "animations": {name: {
//       "bones": {bone: {"rotate": [{"time", "angle", "curve"}], "translate": [{"time", "x", "y"}],
//                        "scale": [...], "shear": [...]}},
//       "slots": {slot: {"attachment": [{"time", "name"}], "color": [{"time", "color", "curve"}]}},
//       "ik": {constraint: [{"time", "mix", "bendPositive", "curve"}]},
//       "drawOrder" (or "draworder"): [{"time", "offsets": [{"slot", "offset"}, ...]}]
//           (offsets in slot order; a key without offsets restores the setup order),
//       "events": [{"time", "name", "int", "float", "string"}]}}
// Transform and path constraints and deform timelines are left out and named in "ignored".
// The layout of later versions (skins as an array, numeric curves, linked meshes) is refused.
// A "curve" is "linear" (the default), "stepped" or [cx1, cy1, cx2, cy2] for a bezier.

struct spSkeletonJson
{
    float scale = 1;
    spAtlas *atlas = nullptr;
    std::string error; // why the last read failed
    // What the last file holds that this runtime leaves out, each named once ("transform
    // constraints", "path constraints", "deform timelines", "transform constraint timelines",
    // "path constraint timelines").
    std::vector<std::string> ignored;
};

spSkeletonJson *spSkeletonJson_create(spAtlas *atlas);
void spSkeletonJson_dispose(spSkeletonJson *json);
// Null on failure, with the reason in json->error.
spSkeletonData *spSkeletonJson_readSkeletonData(spSkeletonJson *json, const char *text);
spSkeletonData *spSkeletonJson_readSkeletonDataFile(spSkeletonJson *json, const char *path);

#endif // SPINESKELETONJSON_H
