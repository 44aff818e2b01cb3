#ifndef SPINESKELETONJSON_H
#define SPINESKELETONJSON_H

#include "spineatlas.h"
#include "spineskeletondata.h"

#include <string>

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
//   "events": {name: {"int", "float", "string"}}
//   "animations": {name: {
//       "bones": {bone: {"rotate": [{"time", "angle", "curve"}], "translate": [{"time", "x", "y"}],
//                        "scale": [...], "shear": [...]}},
//       "slots": {slot: {"attachment": [{"time", "name"}], "color": [{"time", "color", "curve"}]}},
//       "events": [{"time", "name", "int", "float", "string"}]}}
// A "curve" is "linear" (the default), "stepped" or [cx1, cy1, cx2, cy2] for a bezier.

struct spSkeletonJson
{
    float scale = 1;
    spAtlas *atlas = nullptr;
    std::string error; // why the last read failed
};

spSkeletonJson *spSkeletonJson_create(spAtlas *atlas);
void spSkeletonJson_dispose(spSkeletonJson *json);
// Null on failure, with the reason in json->error.
spSkeletonData *spSkeletonJson_readSkeletonData(spSkeletonJson *json, const char *text);
spSkeletonData *spSkeletonJson_readSkeletonDataFile(spSkeletonJson *json, const char *path);

#endif // SPINESKELETONJSON_H
