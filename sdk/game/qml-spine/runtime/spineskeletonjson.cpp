/*
 * Builds an spSkeletonData from JSON text or a JSON file. The entry points parse the text and run
 * a Reader, which fills the data section by section, each one looking up names that earlier
 * sections have added. A problem found on the way is thrown as a ReadError, which
 * spSkeletonJson_readSkeletonData turns into the error string and a null result after freeing the
 * half-built data. Features that can be left out are listed in the ignored member instead of
 * stopping the read. Lengths and positions are multiplied by the reader's scale as they are read,
 * while angles, scale factors and weights are not.
 */
#include "spineskeletonjson.h"

#include "spineanimation.h"
#include "spineextension.h"

#include <QtCore/qjsonarray.h>
#include <QtCore/qjsondocument.h>
#include <QtCore/qjsonobject.h>
#include <QtCore/qstringlist.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace {

// Has its own type so that the catch in spSkeletonJson_readSkeletonData takes the reader's own
// failures and lets other exceptions pass.
struct ReadError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// Being marked noreturn lets callers use a value right after the check that guards it, and lets
// branches that end here leave variables unset.
[[noreturn]] void fail(const QString &reason)
{
    throw ReadError(reason.toStdString());
}

// A missing value or one that is not a string becomes an empty string, which callers treat as "no
// name" or "not given".
std::string text(const QJsonValue &value)
{
    return value.toString().toStdString();
}

// The fallback stands in for a missing key alone. A key that is present with null or a string
// fails, so a mistyped value is not silently replaced by the default.
float number(const QJsonObject &object, const char *key, float fallback)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined())
        return fallback;
    if (!value.isDouble())
        fail(QStringLiteral("\"%1\" is not a number").arg(QLatin1String(key)));
    return float(value.toDouble());
}

// A missing section gives an empty object, so callers can loop over optional sections without
// checking for them; a section of the wrong type fails.
QJsonObject objectAt(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isUndefined() && !value.isObject())
        fail(QStringLiteral("\"%1\" is not an object").arg(QLatin1String(key)));
    return value.toObject();
}

QJsonArray arrayAt(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isUndefined() && !value.isArray())
        fail(QStringLiteral("\"%1\" is not an array").arg(QLatin1String(key)));
    return value.toArray();
}

// A missing key gives an empty list. The scale applies to every element, so lists that mix
// positions with other numbers must be read with 1 and scaled afterwards.
std::vector<float> floats(const QJsonObject &object, const char *key, float scale)
{
    std::vector<float> result;
    for (const QJsonValue &value : arrayAt(object, key)) {
        if (!value.isDouble())
            fail(QStringLiteral("\"%1\" holds a value that is not a number")
                         .arg(QLatin1String(key)));
        result.push_back(float(value.toDouble()) * scale);
    }
    return result;
}

// "rrggbbaa" (or "rrggbb") into four components 0 to 1.
void color(const QJsonObject &object, float *r, float *g, float *b, float *a)
{
    const QJsonValue value = object.value(QLatin1String("color"));
    // Without a colour the four outputs keep what the caller put there, so callers must set their
    // defaults first; in this reader those are opaque white.
    if (value.isUndefined())
        return;
    const QString hex = value.toString();
    bool ok = false;
    uint rgba = hex.toUInt(&ok, 16);
    if (!ok || (hex.size() != 8 && hex.size() != 6))
        fail(QStringLiteral("colour \"%1\" is not rrggbbaa").arg(hex));
    // Six digits are moved up to make room for a full alpha. "ff8000" becomes 0xff8000ff, which
    // gives red 1, green 128 / 255 (about 0.5), blue 0 and alpha 1.
    if (hex.size() == 6)
        rgba = (rgba << 8) | 0xffu;
    *r = ((rgba >> 24) & 0xff) / 255.f;
    *g = ((rgba >> 16) & 0xff) / 255.f;
    *b = ((rgba >> 8) & 0xff) / 255.f;
    *a = (rgba & 0xff) / 255.f;
}

// Holds the state of one read: the scale, atlas and ignored list through m_json, and the result
// through m_data. It owns neither. New records are put into m_data as early as possible, so that
// disposing of m_data frees them when a later check throws.
class Reader
{
public:
    Reader(spSkeletonJson *json, spSkeletonData *data)
        : m_json(json)
        , m_data(data)
    {
    }

    void read(const QJsonObject &root)
    {
        // Runs before any section is read, because a newer file would otherwise fail with a less
        // helpful message, such as "skins" not being an object.
        refuseNewerLayout(root);
        const QJsonObject skeleton = objectAt(root, "skeleton");
        m_data->width = number(skeleton, "width", 0) * m_json->scale;
        m_data->height = number(skeleton, "height", 0) * m_json->scale;
        // The order of the sections matters. IK constraints, slots and skinned meshes look bones
        // up, skins look slots up, and animations refer to bones, slots, IK constraints and
        // events, so they come last.
        readBones(arrayAt(root, "bones"));
        readIkConstraints(arrayAt(root, "ik"));
        if (root.contains(QLatin1String("transform")))
            ignore("transform constraints");
        if (root.contains(QLatin1String("path")))
            ignore("path constraints");
        readSlots(arrayAt(root, "slots"));
        readSkins(objectAt(root, "skins"));
        readEvents(objectAt(root, "events"));
        const QJsonObject animations = objectAt(root, "animations");
        for (auto it = animations.begin(); it != animations.end(); ++it) {
            if (!it.value().isObject())
                fail(QStringLiteral("animation \"%1\" is not an object").arg(it.key()));
            readAnimation(it.key(), it.value().toObject());
        }
    }

private:
    // Notes a feature of the file that this runtime leaves out, once.
    void ignore(const char *feature)
    {
        // The list is searched first because the same feature can turn up in several animations.
        std::vector<std::string> &ignored = m_json->ignored;
        if (std::find(ignored.begin(), ignored.end(), feature) == ignored.end())
            ignored.emplace_back(feature);
    }

    // Searches the whole tree below a value for a "curve" key that holds a plain number. A curve
    // written as an array of four numbers does not count, since its elements are neither objects
    // nor arrays and end the recursion with false.
    static bool hasNumericCurve(const QJsonValue &value)
    {
        if (value.isArray()) {
            const QJsonArray array = value.toArray();
            return std::any_of(array.begin(), array.end(), &Reader::hasNumericCurve);
        }
        if (!value.isObject())
            return false;
        const QJsonObject object = value.toObject();
        if (object.value(QLatin1String("curve")).isDouble())
            return true;
        return std::any_of(object.begin(), object.end(), &Reader::hasNumericCurve);
    }

    // The map goes from slot name to attachment name to attachment. Values of an unexpected type
    // turn into empty objects here and are passed over, because this check is meant to find one
    // attachment type and not to validate.
    static bool hasLinkedMesh(const QJsonObject &slotMap)
    {
        for (const QJsonValue &attachments : slotMap) {
            for (const QJsonValue &attachment : attachments.toObject()) {
                if (attachment.toObject().value(QLatin1String("type")).toString()
                    == QLatin1String("linkedmesh"))
                    return true;
            }
        }
        return false;
    }

    // The layout of later versions of the format is not read; the reason names what of it the
    // file uses.
    static void refuseNewerLayout(const QJsonObject &root)
    {
        // Features are collected before failing, so that the message names everything found at
        // once, for example "skins as an array, numeric curves".
        QStringList features;
        const QJsonValue skins = root.value(QLatin1String("skins"));
        bool linked = false;
        if (skins.isArray()) {
            features << QStringLiteral("skins as an array");
            for (const QJsonValue &skin : skins.toArray())
                linked = linked
                        || hasLinkedMesh(
                                 skin.toObject().value(QLatin1String("attachments")).toObject());
        } else {
            // The older layout has skins as an object keyed by skin name, with the slot map
            // directly below it; the array form keeps that map under "attachments".
            for (const QJsonValue &skin : skins.toObject())
                linked = linked || hasLinkedMesh(skin.toObject());
        }
        if (hasNumericCurve(root.value(QLatin1String("animations"))))
            features << QStringLiteral("numeric curves");
        if (linked)
            features << QStringLiteral("linked meshes");
        if (!features.isEmpty())
            fail(QStringLiteral("the skeleton uses a newer layout that this runtime does not "
                                "read: %1")
                         .arg(features.join(QStringLiteral(", "))));
    }

    // Looks a bone up by a JSON value and does not return null. The text in what starts the error
    // message, so that it tells which kind of reference was wrong.
    spBoneData *bone(const QJsonValue &name, const char *what) const
    {
        const std::string boneName = text(name);
        spBoneData *found = spSkeletonData_findBone(m_data, boneName.c_str());
        if (!found)
            fail(QStringLiteral("%1 bone \"%2\" not found")
                         .arg(QLatin1String(what), QString::fromStdString(boneName)));
        return found;
    }

    void readIkConstraints(const QJsonArray &constraints)
    {
        for (const QJsonValue &value : constraints) {
            const QJsonObject object = value.toObject();
            const std::string name = text(object.value(QLatin1String("name")));
            // Names must be unique because animations find their constraint by name, and the
            // search returns the first match.
            if (name.empty() || spSkeletonData_findIkConstraint(m_data, name.c_str()))
                fail(QStringLiteral("an IK constraint has no name or a name used before"));
            auto *constraint = new spIkConstraintData;
            constraint->name = name;
            // Handed to m_data before its bones are looked up: those lookups can throw, and the
            // constraint is then freed with the rest of the data.
            m_data->ikConstraints.push_back(constraint);
            for (const QJsonValue &boneName : arrayAt(object, "bones"))
                constraint->bones.push_back(bone(boneName, "IK"));
            const size_t count = constraint->bones.size();
            // With two bones the second must be the direct child of the first, so a parent and
            // grandchild are refused, and so is a pair in child-first order.
            if (count < 1 || count > 2
                || (count == 2 && constraint->bones[1]->parent != constraint->bones[0]))
                fail(QStringLiteral("IK constraint \"%1\" needs one bone, or a bone and its child")
                             .arg(QString::fromStdString(name)));
            constraint->target = bone(object.value(QLatin1String("target")), "IK target");
            constraint->mix = number(object, "mix", 1);
            // A missing "bendPositive" counts as true. The direction is kept as a sign, the same
            // form that the IK timeline values use.
            constraint->bendDirection
                    = object.value(QLatin1String("bendPositive")).toBool(true) ? 1 : -1;
        }
    }

    void readBones(const QJsonArray &bones)
    {
        // A missing "bones" section arrives here as an empty array, so this also refuses files
        // without one.
        if (bones.isEmpty())
            fail(QStringLiteral("the skeleton has no bones"));
        for (const QJsonValue &value : bones) {
            const QJsonObject object = value.toObject();
            const std::string name = text(object.value(QLatin1String("name")));
            if (name.empty() || spSkeletonData_findBone(m_data, name.c_str()))
                fail(QStringLiteral("a bone has no name or a name used before"));
            auto *bone = new spBoneData;
            bone->name = name;
            // The index is taken before the bone is added, so it equals the bone's place in the
            // list. Timelines and skinned meshes store this number instead of a pointer.
            bone->index = int(m_data->bones.size());
            m_data->bones.push_back(bone);
            if (object.contains(QLatin1String("parent"))) {
                const std::string parent = text(object.value(QLatin1String("parent")));
                bone->parent = spSkeletonData_findBone(m_data, parent.c_str());
                if (!bone->parent)
                    fail(QStringLiteral("parent bone \"%1\" not found")
                                 .arg(QString::fromStdString(parent)));
            }
            // Length and position are distances and take the scale; rotation and shear are angles
            // and the scale factors are ratios, so they stay as written.
            const float scale = m_json->scale;
            bone->length = number(object, "length", 0) * scale;
            bone->x = number(object, "x", 0) * scale;
            bone->y = number(object, "y", 0) * scale;
            bone->rotation = number(object, "rotation", 0);
            bone->scaleX = number(object, "scaleX", 1);
            bone->scaleY = number(object, "scaleY", 1);
            bone->shearX = number(object, "shearX", 0);
            bone->shearY = number(object, "shearY", 0);
        }
    }

    void readSlots(const QJsonArray &slotArray)
    {
        for (const QJsonValue &value : slotArray) {
            const QJsonObject object = value.toObject();
            const std::string name = text(object.value(QLatin1String("name")));
            if (name.empty() || spSkeletonData_findSlot(m_data, name.c_str()))
                fail(QStringLiteral("a slot has no name or a name used before"));
            const std::string boneName = text(object.value(QLatin1String("bone")));
            // Looked up before the slot is created, so a failure here leaves nothing to free.
            spBoneData *bone = spSkeletonData_findBone(m_data, boneName.c_str());
            if (!bone)
                fail(QStringLiteral("slot bone \"%1\" not found")
                             .arg(QString::fromStdString(boneName)));
            auto *slot = new spSlotData;
            slot->name = name;
            slot->boneData = bone;
            // The place in the file is the setup draw order, and this index is what skin entries,
            // slot timelines and draw order keys refer to.
            slot->index = int(m_data->slotList.size());
            m_data->slotList.push_back(slot);
            color(object, &slot->r, &slot->g, &slot->b, &slot->a);
            // Kept as a name and not checked against the skins, which have not been read yet at
            // this point.
            slot->attachmentName = text(object.value(QLatin1String("attachment")));
            slot->additiveBlending
                    = object.value(QLatin1String("blend")).toString() == QLatin1String("additive");
        }
    }

    // Turns a slot name into its record and fails on an unknown name, so callers can use the
    // result without a null check.
    spSlotData *slot(const QString &name) const
    {
        spSlotData *found = spSkeletonData_findSlot(m_data, name.toUtf8().constData());
        if (!found)
            fail(QStringLiteral("slot \"%1\" not found").arg(name));
        return found;
    }

    void readSkins(const QJsonObject &skins)
    {
        // QJsonObject goes through its keys in sorted order, so the skins end up sorted by name
        // and not in file order.
        for (auto skinIt = skins.begin(); skinIt != skins.end(); ++skinIt) {
            auto *skin = new spSkin;
            skin->name = skinIt.key().toStdString();
            // The skin is added before its attachments are read, so those already in its entries
            // are freed with it if a later one fails.
            m_data->skins.push_back(skin);
            // If no skin has this name, defaultSkin stays null.
            if (skin->name == "default")
                m_data->defaultSkin = skin;
            const QJsonObject slotMap = skinIt.value().toObject();
            for (auto slotIt = slotMap.begin(); slotIt != slotMap.end(); ++slotIt) {
                const int slotIndex = slot(slotIt.key())->index;
                const QJsonObject attachments = slotIt.value().toObject();
                for (auto it = attachments.begin(); it != attachments.end(); ++it) {
                    spAttachment *attachment = readAttachment(it.key(), it.value().toObject());
                    skin->entries.push_back({slotIndex, attachment});
                }
            }
        }
    }

    // A reader without an atlas finds no region at all, so with a null atlas any region, mesh or
    // skinned mesh makes the read fail; bounding boxes do not come here.
    spAtlasRegion *region(const std::string &path) const
    {
        spAtlasRegion *found
                = m_json->atlas ? spAtlas_findRegion(m_json->atlas, path.c_str()) : nullptr;
        if (!found)
            fail(QStringLiteral("region \"%1\" not found in the atlas")
                         .arg(QString::fromStdString(path)));
        return found;
    }

    // Texture coordinates on the page from coordinates within the region.
    static std::vector<float> pageUvs(const std::vector<float> &uvs, const spAtlasRegion *r)
    {
        std::vector<float> result(uvs.size());
        const float width = r->u2 - r->u, height = r->v2 - r->v;
        for (size_t i = 0; i + 1 < uvs.size(); i += 2) {
            // On a turned region the attachment's v runs backwards along the page's x axis and its
            // u runs down the page. The region's top-left corner (0, 0) therefore maps to (u2, v),
            // in line with the turned corners of spRegionAttachment_setUVs.
            if (r->rotate) {
                result[i] = r->u + (1 - uvs[i + 1]) * width;
                result[i + 1] = r->v + uvs[i] * height;
            } else {
                result[i] = r->u + uvs[i] * width;
                result[i + 1] = r->v + uvs[i + 1] * height;
            }
        }
        return result;
    }

    // Afterwards the indices can be used to address vertices without a further range check. The
    // count is in vertices, not in floats.
    static void checkTriangles(const std::vector<int> &triangles, size_t vertexCount)
    {
        if (triangles.size() % 3)
            fail(QStringLiteral("the triangle list is not made of triples"));
        for (int index : triangles) {
            if (index < 0 || size_t(index) >= vertexCount)
                fail(QStringLiteral("a triangle names a vertex that does not exist"));
        }
    }

    // Goes through floats, so a fraction is cut off towards zero: 2.9 becomes 2.
    static std::vector<int> ints(const QJsonObject &object, const char *key)
    {
        std::vector<int> result;
        for (float value : floats(object, key, 1))
            result.push_back(int(value));
        return result;
    }

    spAttachment *readAttachment(const QString &name, const QJsonObject &object)
    {
        const QString type = object.value(QLatin1String("type")).toString(QStringLiteral("region"));
        std::string path = text(object.value(QLatin1String("path")));
        // The path names the atlas region. Without one, the attachment's key in the skin serves as
        // both its name and its region name.
        if (path.empty())
            path = name.toStdString();
        const float scale = m_json->scale;
        // Holds the attachment until it is complete, because the checks below can throw before a
        // skin entry owns it. The typed pointer a in each branch is just a view of the same
        // object.
        std::unique_ptr<spAttachment> attachment;
        if (type == QLatin1String("region")) {
            auto *a = new spRegionAttachment;
            attachment.reset(a);
            a->type = SP_ATTACHMENT_REGION;
            a->path = path;
            a->x = number(object, "x", 0) * scale;
            a->y = number(object, "y", 0) * scale;
            a->rotation = number(object, "rotation", 0);
            a->scaleX = number(object, "scaleX", 1);
            a->scaleY = number(object, "scaleY", 1);
            // The default of 32 is in file units, so it is scaled too: with a scale of 0.5 the
            // region becomes 16 wide.
            a->width = number(object, "width", 32) * scale;
            a->height = number(object, "height", 32) * scale;
            color(object, &a->r, &a->g, &a->b, &a->a);
            spAtlasRegion *r = region(path);
            a->rendererObject = r;
            spRegionAttachment_setUVs(a, r->u, r->v, r->u2, r->v2, r->rotate);
            // Must come after position, size, scale and rotation are set, since the offsets are
            // computed from them once.
            spRegionAttachment_updateOffset(a);
        } else if (type == QLatin1String("mesh")) {
            auto *a = new spMeshAttachment;
            attachment.reset(a);
            a->type = SP_ATTACHMENT_MESH;
            a->path = path;
            a->vertices = floats(object, "vertices", scale);
            const std::vector<float> uvs = floats(object, "uvs", 1);
            // Both lists hold two numbers per vertex, so equal sizes mean one uv pair for each;
            // the first test refuses an odd number of coordinates.
            if (a->vertices.size() % 2 || a->vertices.size() != uvs.size())
                fail(QStringLiteral("mesh \"%1\" needs one uv pair per vertex").arg(name));
            a->triangles = ints(object, "triangles");
            checkTriangles(a->triangles, a->vertices.size() / 2);
            color(object, &a->r, &a->g, &a->b, &a->a);
            spAtlasRegion *r = region(path);
            a->rendererObject = r;
            a->uvs = pageUvs(uvs, r);
        } else if (type == QLatin1String("skinnedmesh")) {
            auto *a = new spSkinnedMeshAttachment;
            attachment.reset(a);
            a->type = SP_ATTACHMENT_SKINNED_MESH;
            a->path = path;
            const std::vector<float> uvs = floats(object, "uvs", 1);
            // Read without the scale because the list mixes influence counts, bone indices and
            // weights with the positions. The x and y values are scaled one by one below.
            const std::vector<float> vertices = floats(object, "vertices", 1);
            size_t i = 0;
            while (i < vertices.size()) {
                const int count = int(vertices[i++]);
                // Each influence takes four numbers, so the whole vertex is checked before any of
                // it is read. A count of 2 read at position 0 needs positions 1 to 8, a list of at
                // least 9 numbers.
                if (count < 0 || i + size_t(count) * 4 > vertices.size())
                    fail(QStringLiteral("skinned mesh \"%1\" has a short vertex").arg(name));
                // Splits the list into integers and floats in the form the world computation
                // walks. With a scale of 2, the list 2, 0, 1, 2, 0.5, 3, 4, 5, 0.5 gives bones {2,
                // 0, 3} and weights {2, 4, 0.5, 8, 10, 0.5}.
                a->bones.push_back(count);
                for (int k = 0; k < count; ++k, i += 4) {
                    const int bone = int(vertices[i]);
                    if (bone < 0 || size_t(bone) >= m_data->bones.size())
                        fail(QStringLiteral("skinned mesh \"%1\" names a missing bone").arg(name));
                    a->bones.push_back(bone);
                    a->weights.push_back(vertices[i + 1] * scale);
                    a->weights.push_back(vertices[i + 2] * scale);
                    a->weights.push_back(vertices[i + 3]);
                }
            }
            // Counts vertices by jumping from one influence count to the next. For bones {2, 0, 3}
            // the first jump goes from 0 to 3 and ends the list, so there is one vertex and the
            // uvs must hold exactly two numbers.
            size_t vertexCount = 0;
            for (size_t b = 0; b < a->bones.size(); b += size_t(a->bones[b]) + 1)
                ++vertexCount;
            if (uvs.size() % 2 || vertexCount != uvs.size() / 2)
                fail(QStringLiteral("skinned mesh \"%1\" needs one uv pair per vertex").arg(name));
            a->triangles = ints(object, "triangles");
            checkTriangles(a->triangles, vertexCount);
            color(object, &a->r, &a->g, &a->b, &a->a);
            spAtlasRegion *r = region(path);
            a->rendererObject = r;
            a->uvs = pageUvs(uvs, r);
        } else if (type == QLatin1String("boundingbox")) {
            auto *a = new spBoundingBoxAttachment;
            attachment.reset(a);
            a->type = SP_ATTACHMENT_BOUNDING_BOX;
            a->vertices = floats(object, "vertices", scale);
        } else {
            fail(QStringLiteral("attachment \"%1\" has the unknown type \"%2\"").arg(name, type));
        }
        // Set in one place for the four types; the name is the key in the skin, by which
        // spSkin_getAttachment finds it, and may differ from the path.
        attachment->name = name.toStdString();
        return attachment.release();
    }

    void readEvents(const QJsonObject &events)
    {
        for (auto it = events.begin(); it != events.end(); ++it) {
            const QJsonObject object = it.value().toObject();
            auto *event = new spEventData;
            event->name = it.key().toStdString();
            m_data->events.push_back(event);
            // These values are the defaults for event keys in animations that leave out their own,
            // which is why events are read before animations.
            event->intValue = int(number(object, "int", 0));
            event->floatValue = number(object, "float", 0);
            event->stringValue = text(object.value(QLatin1String("string")));
        }
    }

    static spCurve curve(const QJsonObject &key)
    {
        spCurve result;
        const QJsonValue value = key.value(QLatin1String("curve"));
        // A missing curve and "linear" both return the default spCurve.
        if (value.isUndefined() || value.toString() == QLatin1String("linear"))
            return result;
        if (value.toString() == QLatin1String("stepped")) {
            result.type = SP_CURVE_STEPPED;
            return result;
        }
        // Other strings and types give an empty array here, so the size check refuses them as
        // well.
        const QJsonArray points = value.toArray();
        if (points.size() != 4)
            fail(QStringLiteral("a curve is \"linear\", \"stepped\" or four numbers"));
        result.type = SP_CURVE_BEZIER;
        // Keeping the control points' x within 0 to 1 means that a curve from (0, 0) to (1, 1) has
        // one y for each x. The y values stay free, so a curve may overshoot its end values.
        result.cx1 = float(qBound(0.0, points.at(0).toDouble(), 1.0));
        result.cy1 = float(points.at(1).toDouble());
        result.cx2 = float(qBound(0.0, points.at(2).toDouble(), 1.0));
        result.cy2 = float(points.at(3).toDouble());
        return result;
    }

    // Appends one key's time and curve, checking that keys come in time order.
    static void addKey(spTimeline *timeline, const QJsonObject &key, float *duration)
    {
        const float time = number(key, "time", 0);
        // Equal times are accepted, so two keys may share a moment; a step back in time or a
        // negative time fails.
        if (time < 0 || (!timeline->times.empty() && time < timeline->times.back()))
            fail(QStringLiteral("keys must come in time order from 0"));
        // Times and curves grow together, one entry per key. The caller must then add the key's
        // own values, or the lists of the timeline no longer match.
        timeline->times.push_back(time);
        timeline->curves.push_back(curve(key));
        *duration = std::max(*duration, time);
    }

    void readAnimation(const QString &name, const QJsonObject &object)
    {
        auto *animation = new spAnimation;
        animation->name = name.toStdString();
        m_data->animations.push_back(animation);
        // Adds the timeline to the animation before any key is read, so a failing key does not
        // leave it without an owner. The meaning of index depends on the type: a bone, a slot or
        // an IK constraint, and 0 where nothing is addressed.
        const auto addTimeline = [animation](spTimelineType type, int index) {
            auto *timeline = new spTimeline;
            timeline->type = type;
            timeline->index = index;
            animation->timelines.push_back(timeline);
            return timeline;
        };
        const QJsonObject bones = objectAt(object, "bones");
        for (auto boneIt = bones.begin(); boneIt != bones.end(); ++boneIt) {
            spBoneData *bone = spSkeletonData_findBone(m_data, boneIt.key().toUtf8().constData());
            if (!bone)
                fail(QStringLiteral("animated bone \"%1\" not found").arg(boneIt.key()));
            const QJsonObject timelines = boneIt.value().toObject();
            for (auto it = timelines.begin(); it != timelines.end(); ++it) {
                spTimelineType type;
                // This factor is the reader's length scale and applies to translations alone; the
                // keys of a "scale" or "shear" timeline keep a factor of 1.
                float scale = 1;
                if (it.key() == QLatin1String("rotate")) {
                    type = SP_TIMELINE_ROTATE;
                } else if (it.key() == QLatin1String("translate")) {
                    type = SP_TIMELINE_TRANSLATE;
                    scale = m_json->scale;
                } else if (it.key() == QLatin1String("scale")) {
                    type = SP_TIMELINE_SCALE;
                } else if (it.key() == QLatin1String("shear")) {
                    type = SP_TIMELINE_SHEAR;
                } else {
                    fail(QStringLiteral("unknown bone timeline \"%1\"").arg(it.key()));
                }
                spTimeline *timeline = addTimeline(type, bone->index);
                // A scale key that leaves out x or y means 1, so the bone does not collapse to
                // zero; for the other types a missing value means 0.
                const float fallback = type == SP_TIMELINE_SCALE ? 1 : 0;
                for (const QJsonValue &value : it.value().toArray()) {
                    const QJsonObject key = value.toObject();
                    addKey(timeline, key, &animation->duration);
                    // Rotate keys add one value and the other bone timelines two, so key k of a
                    // translate timeline has its values at 2k and 2k + 1.
                    if (type == SP_TIMELINE_ROTATE) {
                        timeline->values.push_back(number(key, "angle", 0));
                    } else {
                        timeline->values.push_back(number(key, "x", fallback) * scale);
                        timeline->values.push_back(number(key, "y", fallback) * scale);
                    }
                }
            }
        }
        const QJsonObject slotMap = objectAt(object, "slots");
        for (auto slotIt = slotMap.begin(); slotIt != slotMap.end(); ++slotIt) {
            const int slotIndex = slot(slotIt.key())->index;
            const QJsonObject timelines = slotIt.value().toObject();
            for (auto it = timelines.begin(); it != timelines.end(); ++it) {
                const bool isColor = it.key() == QLatin1String("color");
                if (!isColor && it.key() != QLatin1String("attachment"))
                    fail(QStringLiteral("unknown slot timeline \"%1\"").arg(it.key()));
                spTimeline *timeline = addTimeline(
                        isColor ? SP_TIMELINE_COLOR : SP_TIMELINE_ATTACHMENT, slotIndex);
                for (const QJsonValue &value : it.value().toArray()) {
                    const QJsonObject key = value.toObject();
                    addKey(timeline, key, &animation->duration);
                    if (isColor) {
                        // Reset for every key, so a key without a colour means opaque white and
                        // does not carry over the previous key's colour. Each key adds four
                        // values.
                        float c[4] = {1, 1, 1, 1};
                        color(key, &c[0], &c[1], &c[2], &c[3]);
                        timeline->values.insert(timeline->values.end(), c, c + 4);
                    } else {
                        // A key with a missing or null name stores an empty string, which keeps
                        // attachmentNames in step with the times.
                        timeline->attachmentNames.push_back(text(key.value(QLatin1String("name"))));
                    }
                }
            }
        }
        const QJsonObject ik = objectAt(object, "ik");
        for (auto ikIt = ik.begin(); ikIt != ik.end(); ++ikIt) {
            const spIkConstraintData *constraint
                    = spSkeletonData_findIkConstraint(m_data, ikIt.key().toUtf8().constData());
            if (!constraint)
                fail(QStringLiteral("animated IK constraint \"%1\" not found").arg(ikIt.key()));
            // Constraint records carry no index of their own, so the place in the list is searched
            // by pointer. The pointer came from this same list, so the search succeeds.
            const auto at = std::find(m_data->ikConstraints.begin(), m_data->ikConstraints.end(),
                                      constraint);
            spTimeline *timeline = addTimeline(SP_TIMELINE_IK_CONSTRAINT,
                                               int(at - m_data->ikConstraints.begin()));
            for (const QJsonValue &value : ikIt.value().toArray()) {
                const QJsonObject key = value.toObject();
                addKey(timeline, key, &animation->duration);
                // Two values per key: the mix and the bend direction as 1 or -1, following the
                // same defaults as the constraint's setup values.
                timeline->values.push_back(number(key, "mix", 1));
                timeline->values.push_back(
                        key.value(QLatin1String("bendPositive")).toBool(true) ? 1.f : -1.f);
            }
        }
        // The key is accepted in both spellings. A spelling that is missing or has no keys adds no
        // timeline.
        for (const char *name : {"drawOrder", "draworder"}) {
            const QJsonArray keys = arrayAt(object, name);
            if (keys.isEmpty())
                continue;
            spTimeline *timeline = addTimeline(SP_TIMELINE_DRAW_ORDER, 0);
            for (const QJsonValue &value : keys) {
                const QJsonObject key = value.toObject();
                addKey(timeline, key, &animation->duration);
                timeline->drawOrders.push_back(drawOrder(arrayAt(key, "offsets")));
            }
        }
        // These timelines are skipped with a note, so the rest of the animation still plays
        // without them.
        if (object.contains(QLatin1String("deform")) || object.contains(QLatin1String("ffd")))
            ignore("deform timelines");
        if (object.contains(QLatin1String("transform")))
            ignore("transform constraint timelines");
        if (object.contains(QLatin1String("paths")))
            ignore("path constraint timelines");
        const QJsonArray events = arrayAt(object, "events");
        if (!events.isEmpty()) {
            spTimeline *timeline = addTimeline(SP_TIMELINE_EVENT, 0);
            for (const QJsonValue &value : events) {
                const QJsonObject key = value.toObject();
                const QString eventName = key.value(QLatin1String("name")).toString();
                spEventData *data
                        = spSkeletonData_findEvent(m_data, eventName.toUtf8().constData());
                if (!data)
                    fail(QStringLiteral("event \"%1\" not found").arg(eventName));
                // Comes before the event is created, both because it can throw and because the
                // event takes its time from the entry just added.
                addKey(timeline, key, &animation->duration);
                auto *event = new spEvent;
                event->data = data;
                event->time = timeline->times.back();
                // What the key leaves out is filled in from the event's definition, so each
                // spEvent is complete by itself. For the string the presence of the key decides,
                // so an empty string in the key replaces a default text.
                event->intValue = int(number(key, "int", float(data->intValue)));
                event->floatValue = number(key, "float", data->floatValue);
                event->stringValue = key.contains(QLatin1String("string"))
                        ? text(key.value(QLatin1String("string")))
                        : data->stringValue;
                timeline->events.push_back(event);
            }
        }
    }

    // The slot indices in drawing order for offsets {"slot", "offset"} given in slot order:
    // each named slot moves by its offset, the others keep their order in the places left.
    std::vector<int> drawOrder(const QJsonArray &offsets) const
    {
        // A key without offsets yields an empty list, not the written-out order 0, 1, 2 and so on.
        if (offsets.isEmpty())
            return {};
        const int count = int(m_data->slotList.size());
        // The value -1 marks a place that is still free. For four slots with slot 0 moved by 2,
        // order[2] becomes 0, unchanged collects 1, 2, 3, and the result is {1, 2, 0, 3}.
        std::vector<int> order(size_t(count), -1);
        std::vector<int> unchanged;
        int next = 0;
        for (const QJsonValue &value : offsets) {
            const QJsonObject offset = value.toObject();
            const int index = slot(offset.value(QLatin1String("slot")).toString())->index;
            // The variable next is the first slot not handled yet, so this refuses a slot that is
            // out of order as well as one named twice.
            if (index < next)
                fail(QStringLiteral("draw order offsets must follow the slot order"));
            while (next < index)
                unchanged.push_back(next++);
            const int to = index + int(number(offset, "offset", 0));
            if (to < 0 || to >= count || order[size_t(to)] != -1)
                fail(QStringLiteral("a draw order offset moves a slot out of the list or onto "
                                    "another"));
            // At this point next equals index, so this places the named slot and also marks it as
            // handled.
            order[size_t(to)] = next++;
        }
        while (next < count)
            unchanged.push_back(next++);
        // Filling from the back lets the last unchanged slot be taken first and keeps their order.
        // Every slot is either placed or in unchanged, so there are as many free places as slots
        // left and back() does not meet an empty list.
        for (int i = count - 1; i >= 0; --i) {
            if (order[size_t(i)] == -1) {
                order[size_t(i)] = unchanged.back();
                unchanged.pop_back();
            }
        }
        return order;
    }

    spSkeletonJson *m_json;
    spSkeletonData *m_data;
};

} // namespace

// The atlas may be null, but then no attachment that needs a region can be read. Attachments keep
// pointers to the atlas's regions, so those must stay alive while the skeleton data uses them.
spSkeletonJson *spSkeletonJson_create(spAtlas *atlas)
{
    auto *json = new spSkeletonJson;
    json->atlas = atlas;
    return json;
}

void spSkeletonJson_dispose(spSkeletonJson *json)
{
    delete json;
}

spSkeletonData *spSkeletonJson_readSkeletonData(spSkeletonJson *json, const char *text)
{
    // Cleared at the start, so after a read both members describe that read alone; a caller who
    // wants the ignored features must take them before the next one.
    json->error.clear();
    json->ignored.clear();
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(text), &parseError);
    // Valid JSON can still be an array at the top, which has no parse error to report and so gets
    // its own message.
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        json->error = parseError.error != QJsonParseError::NoError
                ? QStringLiteral("invalid JSON at offset %1: %2")
                          .arg(parseError.offset)
                          .arg(parseError.errorString())
                          .toStdString()
                : std::string("the skeleton is not a JSON object");
        return nullptr;
    }
    auto *data = new spSkeletonData;
    try {
        Reader(json, data).read(document.object());
    } catch (const ReadError &error) {
        // The message is copied before the partly filled data is freed. The caller gets null and
        // has nothing to dispose of; after a success the data belongs to the caller.
        json->error = error.what();
        spSkeletonData_dispose(data);
        return nullptr;
    }
    return data;
}

spSkeletonData *spSkeletonJson_readSkeletonDataFile(spSkeletonJson *json, const char *path)
{
    int length = 0;
    char *text = _spUtil_readFile(path, &length);
    if (!text) {
        json->error = std::string("cannot read skeleton file ") + (path ? path : "(null)");
        return nullptr;
    }
    spSkeletonData *data = spSkeletonJson_readSkeletonData(json, text);
    // The text can be freed at once, because the skeleton data holds its own copies of the strings
    // and numbers.
    _free(text);
    return data;
}
