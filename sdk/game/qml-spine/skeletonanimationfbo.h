#ifndef SKELETONANIMATIONFBO_H
#define SKELETONANIMATIONFBO_H

#include "spineanimationstate.h"

#include <QtCore/qelapsedtimer.h>
#include <QtCore/qlist.h>
#include <QtCore/qset.h>
#include <QtCore/qurl.h>
#include <QtQuick/qquickframebufferobject.h>

#include <memory>

class RenderCmdsCache;
class SpineEvent;
struct spAtlas;

// Plays a skeleton's animations: loads its JSON description and texture atlas, advances the
// animation state on every updateSkeletonAnimation() and reports the animation events as
// signals. Draws into its own framebuffer, through the commands it records for its renderer.
class SkeletonAnimationFbo : public QQuickFramebufferObject
{
    Q_OBJECT
    Q_PROPERTY(QUrl skeletonDataFile READ skeletonDataFile WRITE setSkeletonDataFile NOTIFY
                       skeletonDataFileChanged)
    Q_PROPERTY(QUrl atlasFile READ atlasFile WRITE setAtlasFile NOTIFY atlasFileChanged)
    Q_PROPERTY(float scale READ scale WRITE setScale NOTIFY scaleChanged)
    Q_PROPERTY(QString skin READ skin WRITE setSkin NOTIFY skinChanged)
    Q_PROPERTY(float timeScale READ timeScale WRITE setTimeScale NOTIFY timeScaleChanged)
    Q_PROPERTY(bool premultipliedAlapha READ premultipliedAlapha WRITE setPremultipliedAlapha NOTIFY
                       premultipliedAlaphaChanged)
    Q_PROPERTY(bool debugSlots READ debugSlots WRITE setDebugSlots NOTIFY debugSlotsChanged)
    Q_PROPERTY(bool debugBones READ debugBones WRITE setDebugBones NOTIFY debugBonesChanged)
    Q_PROPERTY(QSize sourceSize READ sourceSize NOTIFY sourceSizeChanged)

public:
    // The world-vertex scratch buffer holds this many points.
    static constexpr int MaxVertexPoints = 500;

    explicit SkeletonAnimationFbo(QQuickItem *parent = nullptr);
    ~SkeletonAnimationFbo() override;

    Renderer *createRenderer() const override;

    QUrl skeletonDataFile() const { return m_skeletonDataFile; }
    void setSkeletonDataFile(const QUrl &url);
    QUrl atlasFile() const { return m_atlasFile; }
    void setAtlasFile(const QUrl &url);
    float scale() const { return m_scale; }
    void setScale(float scale);
    QString skin() const { return m_skin; }
    void setSkin(const QString &skin);
    float timeScale() const { return m_timeScale; }
    void setTimeScale(float timeScale);
    bool premultipliedAlapha() const { return m_premultipliedAlapha; }
    void setPremultipliedAlapha(bool premultiplied);
    bool debugSlots() const { return m_debugSlots; }
    void setDebugSlots(bool debugSlots);
    bool debugBones() const { return m_debugBones; }
    void setDebugBones(bool debugBones);
    QSize sourceSize() const { return m_sourceSize; }

    bool isValid() const { return m_valid && m_skeleton && m_state; }

    Q_INVOKABLE void setToSetupPose();
    Q_INVOKABLE void setBonesToSetupPose();
    Q_INVOKABLE void setSlotsToSetupPose();
    Q_INVOKABLE bool setAttachment(const QString &slotName, const QString &attachmentName);
    Q_INVOKABLE void setMix(const QString &fromAnimation, const QString &toAnimation,
                            float duration);
    Q_INVOKABLE void setAnimation(int trackIndex, const QString &name, bool loop);
    Q_INVOKABLE void addAnimation(int trackIndex, const QString &name, bool loop, float delay = 0);
    Q_INVOKABLE void clearTracks();
    Q_INVOKABLE void clearTrack(int trackIndex = 0);

    // Records the current pose into the cache; called while the scene graph synchronises.
    void renderToCache(QQuickFramebufferObject::Renderer *renderer, RenderCmdsCache *cache);

    // The longest elapsed time of one step: a longer pause between two steps counts as this
    // much only (before the time scale), so that it does not run through many loops at once.
    static constexpr float MaxTimeStep = 0.25f;

public Q_SLOTS:
    void updateSkeletonAnimation();

Q_SIGNALS:
    void skeletonDataFileChanged(const QUrl &url);
    void atlasFileChanged(const QUrl &url);
    void scaleChanged();
    void skinChanged();
    void timeScaleChanged();
    void premultipliedAlaphaChanged();
    void debugSlotsChanged();
    void debugBonesChanged();
    void sourceSizeChanged();

    void skeletonStart(int trackIndex);
    void skeletonEnd(int trackIndex);
    void skeletonComplete(int trackIndex, int loopCount);
    void skeletonEvent(int trackIndex, SpineEvent *event);

protected:
    void componentComplete() override;
    virtual void onAnimationStateEvent(int trackIndex, spEventType type, spEvent *event,
                                       int loopCount);
    virtual void onTrackEntryEvent(int trackIndex, spEventType type, spEvent *event, int loopCount);

private:
    void loadSkeletonAndAtlasData();
    void releaseSkeletonRelatedData();
    void reloadWhenComplete();
    template<typename Call>
    void callRuntime(Call call);
    QRectF calculateSkeletonRect();
    // World vertices of an attachment into the scratch buffer: the number of floats written,
    // 0 for attachments without vertices or too many for the buffer (warned about once).
    int computeWorldVertices(spSlot *slot, spAttachment *attachment);
    static void animationStateListener(spAnimationState *state, int trackIndex, spEventType type,
                                       spEvent *event, int loopCount);

    QUrl m_skeletonDataFile;
    QUrl m_atlasFile;
    float m_scale = 1;
    QString m_skin = QStringLiteral("default");
    float m_timeScale = 1;
    bool m_premultipliedAlapha = true;
    bool m_debugSlots = false;
    bool m_debugBones = false;
    QSize m_sourceSize {-1, -1};

    bool m_texturesStale = false;
    bool m_valid = false;
    spSkeleton *m_skeleton = nullptr;
    spSkeletonData *m_skeletonData = nullptr;
    spAtlas *m_atlas = nullptr;
    spAnimationStateData *m_stateData = nullptr;
    spAnimationState *m_state = nullptr;
    std::unique_ptr<float[]> m_worldVertices;
    QSet<const spAttachment *> m_oversized;
    QElapsedTimer m_clock;
    QList<SpineEvent *> m_pendingEvents;
    // Inside a runtime call whose listener may reach QML: a reload asked for meanwhile waits
    // until the call has returned.
    bool m_inRuntime = false;
    bool m_reloadAfterStep = false;
};

#endif // SKELETONANIMATIONFBO_H
