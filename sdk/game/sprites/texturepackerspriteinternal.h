/*
 * Declares a Qt Quick item that QML controls through properties and the scene graph draws through
 * updatePaintNode. Playback values such as the rate, the loops and the current frame live in the
 * clock, and their accessors pass straight through to it; the item itself keeps the source, the
 * names and the sizes. Data from a sheet is looked up by the source URL when needed instead of
 * being copied into the item. The dirty flags carry changes from the setters to the next
 * synchronisation, where the node and the material may be touched.
 */
#ifndef TEXTUREPACKERSPRITEINTERNAL_H
#define TEXTUREPACKERSPRITEINTERNAL_H

#include "circularstatemachine.h"

#include <QtCore/qhash.h>
#include <QtCore/qpointer.h>
#include <QtCore/qrect.h>
#include <QtCore/qurl.h>
#include <QtCore/qvariant.h>
#include <QtQuick/qquickitem.h>

class QFileInfo;
class QJsonObject;
class QSGGeometryNode;
class QSGTexture;
class TexturePackerSpriteMaterial;

// Draws one frame of a sprite sheet in the JSON-hash layout as a single textured quad and
// animates through a list of frame names. The frame is picked in the shader from a few
// uniforms, so a frame change never touches the texture. Parsed sheets and their textures are
// shared by every sprite of the process.
class TexturePackerSpriteInternal : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(
            QStringList frameNames READ getFrameNames WRITE setFrameNames NOTIFY frameNamesChanged)
    Q_PROPERTY(QUrl source READ getSource WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QString name READ getName WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QVariantMap to READ getTo WRITE setTo NOTIFY toChanged)
    Q_PROPERTY(FillModes fillMode READ getFillMode WRITE setFillMode NOTIFY fillModeChanged)
    Q_PROPERTY(double textureScale READ getTextureScale NOTIFY textureScaleChanged)
    Q_PROPERTY(float frameRate READ getFrameRate WRITE setFrameRate NOTIFY frameRateChanged)
    Q_PROPERTY(int loops READ getLoops WRITE setLoops NOTIFY loopsChanged)
    Q_PROPERTY(bool running READ getRunning WRITE setRunning NOTIFY runningChanged)
    Q_PROPERTY(bool paused READ getPaused WRITE setPaused NOTIFY pausedChanged)
    Q_PROPERTY(bool reverse READ getReverse WRITE setReverse NOTIFY reverseChanged)
    Q_PROPERTY(
            int currentFrame READ getCurrentFrame WRITE setCurrentFrame NOTIFY currentFrameChanged)
    Q_PROPERTY(bool interpolate READ getInterpolate WRITE setInterpolate NOTIFY interpolateChanged)
public:
    enum LoopParameters { Infinite = -1 };
    Q_ENUM(LoopParameters)
    enum FillModes { Stretch = 0, PreserveAspectFit = 1 };
    Q_ENUM(FillModes)

    // One frame of a sheet, in sheet pixels.
    struct FrameInfo
    {
        // Position in the sheet, with width and height as before any rotation; updateFrameCoords()
        // swaps them for a rotated frame.
        QRect frame;
        bool rotated = false;
        bool trimmed = false;
        // Where the trimmed pixels lie within the full frame of sourceSize; updateVertices() uses
        // it to inset the quad.
        QRect spriteSourceSize;
        QSize sourceSize;
    };

    // One parsed sheet.
    struct FileInfo
    {
        QString app;
        QString version;
        QString image;
        QString format;
        // A width or height of 0 is allowed for: updateFrameCoords() tests for it before dividing.
        int width = 0;
        int height = 0;
        // Becomes the item's textureScale when the sheet is set as its source.
        float scale = 1.0f;
        QString smartupdate;
        QHash<QString, FrameInfo> frames;
    };

    explicit TexturePackerSpriteInternal(QQuickItem *parent = nullptr);
    ~TexturePackerSpriteInternal() override;

    QStringList getFrameNames() const { return m_frameNames; }
    void setFrameNames(const QStringList &frameNames);
    QUrl getSource() const { return m_source; }
    void setSource(const QUrl &source);
    QString getName() const { return m_name; }
    void setName(const QString &name);
    QVariantMap getTo() const { return m_to; }
    void setTo(const QVariantMap &to);
    FillModes getFillMode() const { return m_fillMode; }
    void setFillMode(FillModes fillMode);
    double getTextureScale() const { return m_textureScale; }
    float getFrameRate() const { return m_clock.getStateRate(); }
    void setFrameRate(float frameRate);
    int getLoops() const { return m_clock.getLoops(); }
    void setLoops(int loops);
    bool getRunning() const { return m_clock.getRunning(); }
    // Passes straight to the clock, whose runningChanged then comes back as the item's own signal.
    void setRunning(bool running) { m_clock.setRunning(running); }
    bool getPaused() const { return m_clock.getPaused(); }
    void setPaused(bool paused) { m_clock.setPaused(paused); }
    bool getReverse() const { return m_clock.getReverse(); }
    void setReverse(bool reverse) { m_clock.setReverse(reverse); }
    int getCurrentFrame() const { return m_clock.getCurrentState(); }
    void setCurrentFrame(int frame);
    bool getInterpolate() const { return m_interpolate; }
    void setInterpolate(bool interpolate);

    // The inverse of getWidthScaled(): at a textureScale of 0.5, a value of 100 sets the width to
    // 200, which reads back as 100.
    Q_INVOKABLE void setWidthScaled(double w);
    Q_INVOKABLE void setHeightScaled(double h);
    Q_INVOKABLE double getWidthScaled() const { return width() * m_textureScale; }
    Q_INVOKABLE double getHeightScaled() const { return height() * m_textureScale; }
    // Tells a width that was set from one that merely follows the implicit width.
    Q_INVOKABLE bool widthExplicitlySet() const { return widthValid(); }
    Q_INVOKABLE bool heightExplicitlySet() const { return heightValid(); }

    static float getScaleFromDirectoryName(const QFileInfo &file);

    // The process-wide caches, read-only: whether a source URL is parsed and what was read
    // from it, and the texture cached for an image path (null when there is none or when it
    // was deleted).
    static bool isSheetCached(const QUrl &source);
    static FileInfo cachedSheet(const QUrl &source);
    static QSGTexture *cachedTexture(const QString &imagePath);

    // The frame clock, for the SDK's own tests that step it with a time source of their own.
    CircularStateMachine *clock() { return &m_clock; }

public Q_SLOTS:
    void start() { m_clock.start(); }
    void stop() { m_clock.stop(); }
    void restart() { m_clock.restart(); }
    void pause() { m_clock.pause(); }
    void resume() { m_clock.resume(); }
    void advance() { m_clock.advance(); }
    void clearCache();

Q_SIGNALS:
    void frameNamesChanged();
    void sourceChanged();
    void nameChanged();
    void toChanged();
    void fillModeChanged();
    void textureScaleChanged();
    void frameRateChanged();
    void loopsChanged();
    void runningChanged();
    void pausedChanged();
    void reverseChanged();
    void currentFrameChanged();
    void interpolateChanged();
    void loopFinished();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *) override;
    // Returns null when there is no source, sheet or image name. On success it also sets m_node,
    // which is what updatePaintNode() hands to the scene graph.
    virtual QSGGeometryNode *buildNode();
    virtual void updateFrameCoords();

protected Q_SLOTS:
    void updateItemSize();
    // Writes to the node's geometry, so it belongs in the synchronisation, unlike
    // updateItemSize(), which runs on the GUI thread.
    void updateVertices();
    void updateSmooth(bool smooth);
    void currentStateChanged();
    // Safe to call before a node exists: it sets a flag, refreshes the implicit size and may
    // request an update.
    void markDirty();
    void onWindowChanged(QQuickWindow *window);

private:
    void readFile();
    void readMeta(QJsonObject &json, const QFileInfo &file);
    void readFrames(QJsonObject &json);
    QString refinePath(const QUrl &url) const;
    void reloadImage();
    void updateRotation(bool force);
    void matchMaterialToInterpolation();
    // These three lookups return pointers into the shared cache, or null; use them at once and do
    // not keep them.
    const FileInfo *sheet() const;
    const FrameInfo *frameAt(int index) const;
    const FrameInfo *currentFrameInfo() const;
    void deliverFromClock(void (TexturePackerSpriteInternal::*handler)());
    void clockRunningChanged();
    void clockPausedChanged();
    void clockLoopsChanged();

    static QHash<QUrl, FileInfo> s_fileInfo;
    // The guarded pointers turn null when a texture is deleted, so an entry left in the hash does
    // not dangle.
    static QHash<QString, QPointer<QSGTexture>> s_textures;

    // Stepped by updatePaintNode(), while the setters reach it from the GUI thread, which Qt
    // blocks during the synchronisation.
    CircularStateMachine m_clock;
    // Not owned: the scene graph may delete the node, so updatePaintNode() compares this with the
    // node it is given before using it.
    QSGGeometryNode *m_node = nullptr;
    // Owned by the node and gone with it, so it is reset wherever m_node is.
    TexturePackerSpriteMaterial *m_material = nullptr;
    QStringList m_frameNames;
    QUrl m_source;
    QString m_name;
    QVariantMap m_to;
    // Taken from the current sheet, or 0 after a source that could not be read.
    double m_textureScale = 1.0;
    FillModes m_fillMode = Stretch;
    bool m_interpolate = false;
    // Written by updateItemSize() in PreserveAspectFit mode only, and read by updateVertices() in
    // that mode.
    double m_paintedWidth = 0;
    double m_paintedHeight = 0;
    // Still false during the first buildNode(), which therefore lays the quad over the whole item
    // before the frame's trim is applied.
    bool m_nodeBuilt = false;
    // Starts as true so that the first synchronisation computes the quad.
    bool m_geometryDirty = true;
    bool m_imageDirty = false;
    // Asks the next updatePaintNode() to drop the node, as that may not be done from the GUI
    // thread.
    bool m_clearRequested = false;
    bool m_smoothDirty = false;
    // The rotation last taken from a frame by updateRotation(); updateFrameCoords() relies on it
    // being current.
    bool m_rotated = false;
    // True only while updatePaintNode() runs; a scope guard resets it on each return path.
    bool m_inSync = false;
    bool m_updatingSize = false;
};

#endif // TEXTUREPACKERSPRITEINTERNAL_H
