/*
 * Turns a skeleton file and an atlas into a moving item. Changing a file or the scale rebuilds all
 * runtime objects; each updateSkeletonAnimation() then advances the tracks, poses the bones, fits
 * the item to the pose's bounds and requests a repaint, during which renderToCache() records the
 * pose as draw commands. Measuring and recording share one scratch vertex buffer, so its contents
 * last only until the next attachment is computed. Runtime calls that can fire the listener go
 * through callRuntime(), because a QML handler may ask for a reload while the runtime is still
 * using the objects.
 */
#include "skeletonanimationfbo.h"

#include "rendercmdscache.h"
#include "skeletonrenderer.h"
#include "spineatlas.h"
#include "spineevent.h"
#include "spineskeletonjson.h"
#include "texture.h"

#include <QtCore/qdebug.h>
#include <QtQml/qqmlfile.h>

#include <algorithm>
#include <limits>

namespace {

// The path of a local or resource URL, empty for any other.
QByteArray localOrResourcePath(const QUrl &url)
{
    if (url.isEmpty() || !url.isValid())
        return QByteArray();
    // A resource URL such as qrc:/a.json becomes :/a.json, a form that Qt's file classes open but
    // plain C file calls do not.
    return QQmlFile::urlToLocalFileOrQrc(url).toUtf8();
}

// Clamps before the cast, since converting a float outside the byte's range is undefined. The
// fraction is cut off: 127.5 gives 127, and 300 gives 255.
unsigned char toByte(float value)
{
    return static_cast<unsigned char>(qBound(0.f, value, 255.f));
}

} // namespace

SkeletonAnimationFbo::SkeletonAnimationFbo(QQuickItem *parent)
    : QQuickFramebufferObject(parent)
    , m_worldVertices(new float[2 * MaxVertexPoints])
{
    // Keeps the framebuffer at the item's size, which by default follows the implicit size set
    // from the bounds on each step.
    setTextureFollowsItemSize(true);
}

SkeletonAnimationFbo::~SkeletonAnimationFbo()
{
    releaseSkeletonRelatedData();
}

// renderToCache() records only for this renderer type; with any other it leaves the cache empty.
QQuickFramebufferObject::Renderer *SkeletonAnimationFbo::createRenderer() const
{
    return new SkeletonRenderer;
}

// The setters skip loading until the base class has marked the item complete, so the properties
// given in QML lead to one load here rather than one for each.
void SkeletonAnimationFbo::componentComplete()
{
    QQuickFramebufferObject::componentComplete();
    loadSkeletonAndAtlasData();
}

// Runs a call that may invoke the listener, and afterwards carries out a reload requested
// meanwhile. The runtime pointers may therefore be new or null when this returns, so callers that
// go on using them must check isValid() again.
template<typename Call>
void SkeletonAnimationFbo::callRuntime(Call call)
{
    // A signal handler can start another call, for example setAnimation() from skeletonEnd. Only
    // the outermost call may clear the flag and reload; doing so here would free objects the outer
    // call is still using.
    if (m_inRuntime) {
        call();
        return;
    }
    m_inRuntime = true;
    call();
    m_inRuntime = false;
    if (m_reloadAfterStep) {
        m_reloadAfterStep = false;
        loadSkeletonAndAtlasData();
    }
}

void SkeletonAnimationFbo::reloadWhenComplete()
{
    if (!isComponentComplete())
        return;
    if (m_inRuntime)
        m_reloadAfterStep = true; // the runtime objects are in use further up the stack
    else
        loadSkeletonAndAtlasData();
}

// Each setter reloads by itself, so changing both files after completion loads twice, the first
// time with one new and one old file.
void SkeletonAnimationFbo::setSkeletonDataFile(const QUrl &url)
{
    if (m_skeletonDataFile == url)
        return;
    m_skeletonDataFile = url;
    emit skeletonDataFileChanged(url);
    reloadWhenComplete();
}

void SkeletonAnimationFbo::setAtlasFile(const QUrl &url)
{
    if (m_atlasFile == url)
        return;
    m_atlasFile = url;
    emit atlasFileChanged(url);
    reloadWhenComplete();
}

void SkeletonAnimationFbo::setScale(float scale)
{
    // The comparison is relative, about one part in 100000: going from 1 to 1.000001 counts as no
    // change and does not reload.
    if (qFuzzyCompare(m_scale, scale))
        return;
    m_scale = scale;
    emit scaleChanged();
    // The scale is applied to lengths while the file is read, so a new value takes a complete
    // reload.
    reloadWhenComplete();
}

void SkeletonAnimationFbo::setSkin(const QString &skin)
{
    if (m_skin == skin)
        return;
    m_skin = skin;
    emit skinChanged();
    // A skin is switched in place, keeping the tracks running. Without a skeleton the name is only
    // stored, and the next load applies it.
    if (isValid())
        spSkeleton_setSkinByName(m_skeleton, m_skin.toUtf8().constData());
}

void SkeletonAnimationFbo::setTimeScale(float timeScale)
{
    if (qFuzzyCompare(m_timeScale, timeScale))
        return;
    m_timeScale = timeScale;
    emit timeScaleChanged();
}

// The flag is read when the next frame is recorded, so nothing needs reloading.
void SkeletonAnimationFbo::setPremultipliedAlapha(bool premultiplied)
{
    if (m_premultipliedAlapha == premultiplied)
        return;
    m_premultipliedAlapha = premultiplied;
    emit premultipliedAlaphaChanged();
}

void SkeletonAnimationFbo::setDebugSlots(bool debugSlots)
{
    if (m_debugSlots == debugSlots)
        return;
    m_debugSlots = debugSlots;
    emit debugSlotsChanged();
}

void SkeletonAnimationFbo::setDebugBones(bool debugBones)
{
    if (m_debugBones == debugBones)
        return;
    m_debugBones = debugBones;
    emit debugBonesChanged();
}

// The tracks are left alone, so the next step applies their animations over the setup pose again.
void SkeletonAnimationFbo::setToSetupPose()
{
    if (isValid())
        spSkeleton_setToSetupPose(m_skeleton);
}

void SkeletonAnimationFbo::setBonesToSetupPose()
{
    if (isValid())
        spSkeleton_setBonesToSetupPose(m_skeleton);
}

void SkeletonAnimationFbo::setSlotsToSetupPose()
{
    if (isValid())
        spSkeleton_setSlotsToSetupPose(m_skeleton);
}

bool SkeletonAnimationFbo::setAttachment(const QString &slotName, const QString &attachmentName)
{
    // False thus also means that no skeleton is loaded.
    if (!isValid())
        return false;
    return spSkeleton_setAttachment(m_skeleton, slotName.toUtf8().constData(),
                                    attachmentName.toUtf8().constData())
            != 0;
}

// Mix times live in the animation state data, which a reload creates afresh, so they have to be
// set again after a file or scale change.
void SkeletonAnimationFbo::setMix(const QString &fromAnimation, const QString &toAnimation,
                                  float duration)
{
    if (isValid())
        spAnimationStateData_setMixByName(m_state->data, fromAnimation.toUtf8().constData(),
                                          toAnimation.toUtf8().constData(), duration);
}

// An unknown name is ignored and leaves the track as it was. The animation found stays valid
// throughout the call, because a reload requested by a handler waits until the call has returned.
// Tracks do not survive a reload.
void SkeletonAnimationFbo::setAnimation(int trackIndex, const QString &name, bool loop)
{
    if (!isValid())
        return;
    if (spAnimation *animation
        = spSkeletonData_findAnimation(m_skeleton->data, name.toUtf8().constData()))
        callRuntime([&] { spAnimationState_setAnimation(m_state, trackIndex, animation, loop); });
}

void SkeletonAnimationFbo::addAnimation(int trackIndex, const QString &name, bool loop, float delay)
{
    if (!isValid())
        return;
    if (spAnimation *animation
        = spSkeletonData_findAnimation(m_skeleton->data, name.toUtf8().constData()))
        callRuntime([&] {
            spAnimationState_addAnimation(m_state, trackIndex, animation, loop, delay);
        });
}

void SkeletonAnimationFbo::clearTracks()
{
    if (isValid())
        callRuntime([this] { spAnimationState_clearTracks(m_state); });
}

void SkeletonAnimationFbo::clearTrack(int trackIndex)
{
    if (isValid())
        callRuntime([&] { spAnimationState_clearTrack(m_state, trackIndex); });
}

// Builds everything in order of dependence: atlas, skeleton data, skeleton, state data, state. Any
// failure leaves the item empty with isValid() false, since the old objects are released first.
void SkeletonAnimationFbo::loadSkeletonAndAtlasData()
{
    releaseSkeletonRelatedData();
    const QByteArray atlasPath = localOrResourcePath(m_atlasFile);
    const QByteArray skeletonPath = localOrResourcePath(m_skeletonDataFile);
    if (atlasPath.isEmpty() || skeletonPath.isEmpty()) {
        // An item with neither file set stays silent; the warning is for one missing file or an
        // address that cannot be read locally.
        if (!m_atlasFile.isEmpty() || !m_skeletonDataFile.isEmpty())
            qWarning().noquote() << "SkeletonAnimationFbo: the skeleton needs a local or resource"
                                 << "atlas and skeleton file, not" << m_atlasFile.toString()
                                 << "and" << m_skeletonDataFile.toString();
        return;
    }
    m_atlas = spAtlas_createFromFile(atlasPath.constData(), nullptr);
    if (!m_atlas) {
        qWarning().noquote() << "SkeletonAnimationFbo: cannot read the atlas"
                             << m_atlasFile.toString() + ":" << spAtlas_lastError();
        return;
    }
    // The reader is needed only for this one read, but it owns the error text and the list of
    // ignored features, so both are reported before it is disposed of.
    spSkeletonJson *json = spSkeletonJson_create(m_atlas);
    json->scale = m_scale;
    m_skeletonData = spSkeletonJson_readSkeletonDataFile(json, skeletonPath.constData());
    if (!m_skeletonData) {
        qWarning().noquote() << "SkeletonAnimationFbo: cannot read the skeleton"
                             << m_skeletonDataFile.toString() + ":" << json->error.c_str();
    } else if (!json->ignored.empty()) {
        QStringList ignored;
        for (const std::string &feature : json->ignored)
            ignored << QString::fromStdString(feature);
        qWarning().noquote() << "SkeletonAnimationFbo: the skeleton"
                             << m_skeletonDataFile.toString()
                             << "uses what this runtime does not play, which is left out:"
                             << ignored.join(QStringLiteral(", "));
    }
    spSkeletonJson_dispose(json);
    if (!m_skeletonData) {
        // Frees the atlas, which had already been loaded.
        releaseSkeletonRelatedData();
        return;
    }
    m_skeleton = spSkeleton_create(m_skeletonData);
    spSkeleton_setSkinByName(m_skeleton, m_skin.toUtf8().constData());
    m_stateData = spAnimationStateData_create(m_skeletonData);
    m_state = spAnimationState_create(m_stateData);
    // The listener is a static function, so the item travels in rendererObject;
    // animationStateListener() casts it back.
    m_state->rendererObject = this;
    m_state->listener = &SkeletonAnimationFbo::animationStateListener;
    m_valid = true;
    // The next step then starts the clock with zero elapsed time, so the time spent loading is not
    // played.
    m_clock.invalidate();
}

// Runs before every load as well as on destruction, so the pointers may be null here, as they are
// at the first load.
void SkeletonAnimationFbo::releaseSkeletonRelatedData()
{
    spAnimationStateData_dispose(m_stateData);
    spAnimationState_dispose(m_state);
    spSkeletonData_dispose(m_skeletonData);
    spAtlas_dispose(m_atlas);
    spSkeleton_dispose(m_skeleton);
    m_stateData = nullptr;
    m_state = nullptr;
    m_skeletonData = nullptr;
    m_atlas = nullptr;
    m_skeleton = nullptr;
    // The set is keyed by attachment address, and a new skeleton could reuse an old address and so
    // miss its warning.
    m_oversized.clear();
    m_valid = false;
    // The GL textures belong to the renderer, which is not at hand here; the flag leaves their
    // release to the next renderToCache().
    m_texturesStale = true;
}

void SkeletonAnimationFbo::updateSkeletonAnimation()
{
    // When a signal handler calls this slot during a runtime call, the step is skipped: it would
    // delete the event being delivered and advance the state from within itself. Only the repaint
    // is requested.
    if (isValid() && !m_inRuntime) {
        // Event objects from earlier steps end here, so a QML handler may use its event only until
        // the next step.
        qDeleteAll(m_pendingEvents);
        m_pendingEvents.clear();
        float elapsed = 0;
        if (m_clock.isValid()) {
            // After a pause of 3 seconds this gives 0.25, and a time scale of 2 then makes the
            // step 0.5.
            elapsed = std::min(float(m_clock.restart()) / 1000.f, MaxTimeStep);
        } else {
            m_clock.start();
        }
        const float dt = elapsed * m_timeScale;
        callRuntime([this, dt] {
            // The order matters: the state's time advances before its animations are applied to
            // the skeleton, and the world transforms come last because they are derived from the
            // pose just applied.
            spSkeleton_update(m_skeleton, dt);
            spAnimationState_update(m_state, dt);
            spAnimationState_apply(m_state, m_skeleton);
            spSkeleton_updateWorldTransform(m_skeleton);
        });
        // The call may have ended in a reload that failed, leaving no skeleton to measure.
        if (isValid()) {
            const QRectF rect = calculateSkeletonRect();
            // Whole pixels only: a width of 100.9 counts as 100, so small movements do not emit
            // sourceSizeChanged, while the implicit size keeps the fraction.
            const QSize size(int(rect.width()), int(rect.height()));
            if (size != m_sourceSize) {
                m_sourceSize = size;
                emit sourceSizeChanged();
            }
            setImplicitSize(rect.width(), rect.height());
            // The skeleton's y axis points up and the item's down, so the item's top is the
            // negated upper edge. With y = -20 and height 100 the upper edge is at 80 and the item
            // goes to y = -80, which keeps the skeleton's origin at the parent's origin.
            setPosition(QPointF(rect.x(), -(rect.y() + rect.height())));
        }
    }
    // Also requested without a skeleton, so that a released one disappears from the screen.
    update();
}

int SkeletonAnimationFbo::computeWorldVertices(spSlot *slot, spAttachment *attachment)
{
    int count = 0;
    switch (attachment->type) {
    case SP_ATTACHMENT_REGION:
        spRegionAttachment_computeWorldVertices(static_cast<spRegionAttachment *>(attachment),
                                                slot->bone, m_worldVertices.get());
        // Four corners of two floats each.
        return 8;
    case SP_ATTACHMENT_MESH:
        count = static_cast<spMeshAttachment *>(attachment)->verticesCount();
        break;
    case SP_ATTACHMENT_SKINNED_MESH:
        // A skinned mesh stores a varying number of influences per vertex, so the vertex count
        // comes from the uvs, which have exactly two floats per vertex.
        count = static_cast<spSkinnedMeshAttachment *>(attachment)->uvsCount();
        break;
    default:
        return 0;
    }
    // Both sides count floats: 500 points fill the buffer with 1000, and a mesh of 501 points
    // needs 1002 and is refused before anything is written.
    if (count > 2 * MaxVertexPoints) {
        if (!m_oversized.contains(attachment)) {
            m_oversized.insert(attachment);
            qWarning("SkeletonAnimationFbo: attachment \"%s\" has %d vertices, more than %d, "
                     "and is not drawn",
                     attachment->name.c_str(), count / 2, MaxVertexPoints);
        }
        return 0;
    }
    if (attachment->type == SP_ATTACHMENT_MESH)
        spMeshAttachment_computeWorldVertices(static_cast<spMeshAttachment *>(attachment), slot,
                                              m_worldVertices.get());
    else
        spSkinnedMeshAttachment_computeWorldVertices(
                static_cast<spSkinnedMeshAttachment *>(attachment), slot, m_worldVertices.get());
    return count;
}

// Bounds of all attachments with vertices in the current pose, in skeleton coordinates with y up.
// It is empty when there are none, which shrinks the item's implicit size to zero. Overwrites the
// scratch buffer.
QRectF SkeletonAnimationFbo::calculateSkeletonRect()
{
    if (!isValid())
        return QRectF();
    float minX = std::numeric_limits<float>::max(), minY = minX;
    // lowest() is the most negative float; min() would be the smallest positive one and give a
    // wrong maximum for a skeleton lying wholly at negative coordinates.
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    bool seen = false;
    for (spSlot *slot : m_skeleton->drawOrder) {
        if (!slot->attachment)
            continue;
        const int count = computeWorldVertices(slot, slot->attachment);
        for (int i = 0; i + 1 < count; i += 2) {
            minX = std::min(minX, m_worldVertices[i]);
            maxX = std::max(maxX, m_worldVertices[i]);
            minY = std::min(minY, m_worldVertices[i + 1]);
            maxY = std::max(maxY, m_worldVertices[i + 1]);
            seen = true;
        }
    }
    if (!seen)
        return QRectF();
    return QRectF(minX, minY, maxX - minX, maxY - minY);
}

void SkeletonAnimationFbo::renderToCache(QQuickFramebufferObject::Renderer *renderer,
                                         RenderCmdsCache *cache)
{
    if (!cache)
        return;
    // Cleared before any early return, so that a missing skeleton leaves nothing of the previous
    // frame to draw.
    cache->clear();
    auto *skeletonRenderer = dynamic_cast<SkeletonRenderer *>(renderer);
    if (!skeletonRenderer)
        return;
    // Textures of a released atlas go before new ones are requested below.
    if (m_texturesStale) {
        m_texturesStale = false;
        skeletonRenderer->releaseTextures();
    }
    const QRectF rect = calculateSkeletonRect();
    if (!isValid())
        return;
    cache->setSkeletonRect(rect);
    cache->bindShader(RenderCmdsCache::ShaderTexture);

    // Splits a region's corners 0 to 3 into two triangles that share the diagonal from 0 to 2.
    static const int quadTriangles[6] = {0, 1, 2, 2, 3, 0};
    // Matches neither 0 nor 1, so the first slot drawn sets the blend function.
    int lastAdditive = -1;
    for (spSlot *slot : m_skeleton->drawOrder) {
        spAttachment *attachment = slot->attachment;
        if (!attachment)
            continue;
        const float *uvs = nullptr;
        const int *triangles = nullptr;
        int triangleCount = 0;
        float r = 1, g = 1, b = 1, a = 1;
        void *region = nullptr;
        if (attachment->type == SP_ATTACHMENT_REGION) {
            auto *ra = static_cast<spRegionAttachment *>(attachment);
            uvs = ra->uvs;
            triangles = quadTriangles;
            triangleCount = 6;
            r = ra->r, g = ra->g, b = ra->b, a = ra->a;
            region = ra->rendererObject;
        } else if (attachment->type == SP_ATTACHMENT_MESH) {
            auto *ma = static_cast<spMeshAttachment *>(attachment);
            uvs = ma->uvs.data();
            triangles = ma->triangles.data();
            triangleCount = ma->trianglesCount();
            r = ma->r, g = ma->g, b = ma->b, a = ma->a;
            region = ma->rendererObject;
        } else if (attachment->type == SP_ATTACHMENT_SKINNED_MESH) {
            auto *sa = static_cast<spSkinnedMeshAttachment *>(attachment);
            uvs = sa->uvs.data();
            triangles = sa->triangles.data();
            triangleCount = sa->trianglesCount();
            r = sa->r, g = sa->g, b = sa->b, a = sa->a;
            region = sa->rendererObject;
        } else {
            continue;
        }
        // The attachment points to its atlas region, whose page holds the texture; without one the
        // slot is skipped.
        auto *texture = region
                ? static_cast<Texture *>(static_cast<spAtlasRegion *>(region)->page->rendererObject)
                : nullptr;
        if (!texture)
            continue;
        const int vertexFloatCount = computeWorldVertices(slot, attachment);
        if (vertexFloatCount == 0)
            continue;
        const int additive = slot->data->additiveBlending ? 1 : 0;
        if (additive != lastAdditive) {
            // Triangles gathered so far belong to the old blend mode, so they are closed off as a
            // draw call before it changes. Slots must keep their draw order, so alternating modes
            // cost a call at each switch.
            cache->cacheTriangleDrawCall();
            cache->blendFunc(GL_ONE, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
            lastAdditive = additive;
        }
        const spSkeleton *s = m_skeleton;
        // Skeleton, slot and attachment colours multiply. With a total alpha of 0.5, alpha becomes
        // 127; a full red is then 127 when premultiplied, since m is the alpha byte, and 255
        // otherwise.
        const unsigned char alpha = toByte(s->a * slot->a * a * 255.f);
        const float m = m_premultipliedAlapha ? alpha : 255.f;
        const Color color {toByte(s->r * slot->r * r * m), toByte(s->g * slot->g * g * m),
                           toByte(s->b * slot->b * b * m), alpha};
        // The draw is refused when the attachment has more indices than a batch holds. The set
        // shared with computeWorldVertices() limits the warning to one per attachment; those with
        // too many vertices were skipped above.
        if (!cache->drawTriangles(skeletonRenderer->getGLTexture(texture, window()),
                                  m_worldVertices.get(), uvs, vertexFloatCount, triangles,
                                  triangleCount, color)
            && !m_oversized.contains(attachment)) {
            m_oversized.insert(attachment);
            qWarning("SkeletonAnimationFbo: attachment \"%s\" has %d triangle indices, more than "
                     "the %d of a batch, and is not drawn",
                     attachment->name.c_str(), triangleCount, RenderCmdsCache::MaxIndices);
        }
    }
    // Closes the last batch while the texture shader is still bound.
    cache->cacheTriangleDrawCall();

    if (!m_debugSlots && !m_debugBones)
        return;
    cache->bindShader(RenderCmdsCache::ShaderColor);
    if (m_debugSlots) {
        cache->drawColor(0, 0, 255, 255);
        cache->lineWidth(1);
        for (spSlot *slot : m_skeleton->drawOrder) {
            if (!slot->attachment || slot->attachment->type != SP_ATTACHMENT_REGION)
                continue;
            // Computed again because the buffer holds whichever attachment was handled last.
            computeWorldVertices(slot, slot->attachment);
            const float *v = m_worldVertices.get();
            const Point points[4] = {{v[0], v[1]}, {v[2], v[3]}, {v[4], v[5]}, {v[6], v[7]}};
            cache->drawPoly(points, 4);
        }
    }
    if (m_debugBones) {
        cache->lineWidth(2);
        cache->drawColor(255, 0, 0, 255);
        for (const spBone *bone : m_skeleton->bones) {
            const float length = bone->data->length;
            // The matrix's first column is the bone's own x axis in world space, so the tip lies
            // length along it: from (10, 20) with length 50, m00 = 0 and m10 = 1 it is at (10,
            // 70).
            cache->drawLine({bone->worldX, bone->worldY},
                            {bone->worldX + length * bone->m00, bone->worldY + length * bone->m10});
        }
        cache->pointSize(4);
        cache->drawColor(0, 0, 255, 255);
        bool first = true;
        for (const spBone *bone : m_skeleton->bones) {
            cache->drawPoint({bone->worldX, bone->worldY});
            // The first bone's point is blue; the colour recorded after it makes the rest green.
            if (first) {
                cache->drawColor(0, 255, 0, 255);
                first = false;
            }
        }
    }
}

void SkeletonAnimationFbo::animationStateListener(spAnimationState *state, int trackIndex,
                                                  spEventType type, spEvent *event, int loopCount)
{
    static_cast<SkeletonAnimationFbo *>(state->rendererObject)
            ->onAnimationStateEvent(trackIndex, type, event, loopCount);
}

// Runs inside the runtime call, and directly connected handlers run before it returns. They may
// change tracks or files, which callRuntime() and reloadWhenComplete() allow for.
void SkeletonAnimationFbo::onAnimationStateEvent(int trackIndex, spEventType type, spEvent *event,
                                                 int loopCount)
{
    switch (type) {
    case SP_ANIMATION_START:
        emit skeletonStart(trackIndex);
        break;
    case SP_ANIMATION_END:
        emit skeletonEnd(trackIndex);
        break;
    case SP_ANIMATION_COMPLETE:
        emit skeletonComplete(trackIndex, loopCount);
        break;
    case SP_ANIMATION_EVENT: {
        auto *spineEvent = new SpineEvent(this);
        spineEvent->setEvent(event);
        // Kept in the list so that the next step can delete it.
        m_pendingEvents.append(spineEvent);
        emit skeletonEvent(trackIndex, spineEvent);
        break;
    }
    }
}

void SkeletonAnimationFbo::onTrackEntryEvent(int, spEventType, spEvent *, int) { }
