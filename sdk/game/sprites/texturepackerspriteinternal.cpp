/*
 * Turns the item's state into one textured quad and keeps it in step with a frame clock. Setters
 * record what changed in dirty flags; updatePaintNode, which runs while the scene graph
 * synchronises, reads those flags and updates the node, the material and the texture. While the
 * clock runs, updatePaintNode also steps it and asks for another update, which keeps the animation
 * going. A new state comes back through deliverFromClock and currentStateChanged to markDirty,
 * which has the size and the quad computed again. Rotation has to be settled before the frame
 * coordinates, which depend on it.
 */
#include "texturepackerspriteinternal.h"
#include "texturepackerspritematerial_p.h"

#include <QtCore/qscopeguard.h>
#include <QtQuick/qquickwindow.h>
#include <QtQuick/qsgnode.h>

#include <algorithm>
#include <cmath>

TexturePackerSpriteInternal::TexturePackerSpriteInternal(QQuickItem *parent)
    : QQuickItem(parent)
{
    // The clock starts with a rate of 0, at which it stands still. The rate is set before the
    // connections below exist, so no frameRateChanged comes from it.
    m_clock.setStateRate(1.0f);
    setObjectName(QStringLiteral("texturePackerSpriteInternal"));
    setFlag(ItemHasContents, true);

    connect(this, &QQuickItem::widthChanged, this, &TexturePackerSpriteInternal::markDirty);
    connect(this, &QQuickItem::heightChanged, this, &TexturePackerSpriteInternal::markDirty);
    connect(this, &TexturePackerSpriteInternal::fillModeChanged, this,
            &TexturePackerSpriteInternal::markDirty);
    connect(this, &QQuickItem::scaleChanged, this, &TexturePackerSpriteInternal::markDirty);
    connect(this, &QQuickItem::smoothChanged, this, [this] {
        // The filter belongs to the texture, which only the scene graph touches.
        m_smoothDirty = true;
        update();
    });
    connect(this, &QQuickItem::windowChanged, this, &TexturePackerSpriteInternal::onWindowChanged);

    // The clock steps inside the scene graph's synchronisation; what it reports then reaches
    // the item and QML afterwards, on the GUI thread (see deliverFromClock).
    connect(&m_clock, &CircularStateMachine::currentStateChanged, this,
            [this] { deliverFromClock(&TexturePackerSpriteInternal::currentStateChanged); });
    connect(&m_clock, &CircularStateMachine::loopsChanged, this,
            [this] { deliverFromClock(&TexturePackerSpriteInternal::clockLoopsChanged); });
    connect(&m_clock, &CircularStateMachine::loopFinished, this,
            [this] { deliverFromClock(&TexturePackerSpriteInternal::loopFinished); });
    connect(&m_clock, &CircularStateMachine::runningChanged, this,
            [this] { deliverFromClock(&TexturePackerSpriteInternal::clockRunningChanged); });
    // These three connect directly: updateState() can change the state, the loops and the running
    // flag, but not the pause, the rate or the direction, so their signals do not come from inside
    // the synchronisation.
    connect(&m_clock, &CircularStateMachine::pausedChanged, this,
            &TexturePackerSpriteInternal::clockPausedChanged);
    connect(&m_clock, &CircularStateMachine::stateRateChanged, this,
            &TexturePackerSpriteInternal::frameRateChanged);
    connect(&m_clock, &CircularStateMachine::reverseChanged, this,
            &TexturePackerSpriteInternal::reverseChanged);
}

// Deletes no node: the scene graph owns the node, and the node owns its geometry and material.
TexturePackerSpriteInternal::~TexturePackerSpriteInternal() = default;

// The pointer may name a signal, such as loopFinished, or a private handler, such as
// clockRunningChanged; both are called like any other member.
void TexturePackerSpriteInternal::deliverFromClock(void (TexturePackerSpriteInternal::*handler)())
{
    // Emitted on the scene-graph thread the connection is already queued; emitted during the
    // synchronisation on the GUI thread (the single-threaded render loop) it is queued here,
    // so no QML handler runs while the scene graph is being synchronised.
    if (m_inSync) {
        // With this item as the context object, Qt drops the queued call if the item is destroyed
        // before the event loop gets to it.
        QMetaObject::invokeMethod(
                this, [this, handler] { (this->*handler)(); }, Qt::QueuedConnection);
        return;
    }
    (this->*handler)();
}

void TexturePackerSpriteInternal::clockRunningChanged()
{
    // updatePaintNode() stops asking for updates once the clock is stopped or paused, so a restart
    // needs this one to set the chain going again. The pause handler below does the same.
    if (m_clock.getRunning() && !m_clock.getPaused())
        update();
    emit runningChanged();
}

void TexturePackerSpriteInternal::clockPausedChanged()
{
    if (m_clock.getRunning() && !m_clock.getPaused())
        update();
    emit pausedChanged();
}

void TexturePackerSpriteInternal::clockLoopsChanged()
{
    emit loopsChanged();
}

void TexturePackerSpriteInternal::currentStateChanged()
{
    // Comes before the signal, so that a handler of currentFrameChanged already sees the implicit
    // size worked out for the new frame.
    markDirty();
    emit currentFrameChanged();
}

// Looks the sheet up on each call. The pointer leads into the shared hash and holds only until
// that hash is changed, so it must not be stored.
const TexturePackerSpriteInternal::FileInfo *TexturePackerSpriteInternal::sheet() const
{
    auto it = s_fileInfo.constFind(m_source);
    return it == s_fileInfo.constEnd() ? nullptr : &it.value();
}

// Gives null when the sheet is not read, the list of names is empty or the sheet lacks the name;
// callers have to handle each of these.
const TexturePackerSpriteInternal::FrameInfo *TexturePackerSpriteInternal::frameAt(int index) const
{
    const FileInfo *info = sheet();
    if (!info || m_frameNames.isEmpty())
        return nullptr;
    // A current frame beyond a list that was just shortened counts round the list.
    const QString &name
            = m_frameNames.at(CircularStateMachine::modulus(index, m_frameNames.size()));
    auto it = info->frames.constFind(name);
    return it == info->frames.constEnd() ? nullptr : &it.value();
}

const TexturePackerSpriteInternal::FrameInfo *TexturePackerSpriteInternal::currentFrameInfo() const
{
    return frameAt(m_clock.getCurrentState());
}

void TexturePackerSpriteInternal::setFrameNames(const QStringList &frameNames)
{
    if (frameNames == m_frameNames)
        return;
    m_frameNames = frameNames;
    // The clock keeps its current state even if the new count is smaller; frameAt() brings it back
    // into the list.
    m_clock.setNumStates(m_frameNames.size());
    if (const FileInfo *info = sheet()) {
        // Only warns: an unknown name stays in the list and takes its turn, but draws nothing.
        // Without a sheet there is nothing to check against.
        for (const QString &name : qAsConst(m_frameNames)) {
            if (!info->frames.contains(name)) {
                qWarning().noquote().nospace() << "Warning: TexturePackerSpriteInternal has no "
                                                  "information for the frame \""
                                               << name << "\" in the current source file \""
                                               << m_source.toString() << "\".";
            }
        }
    }
    markDirty();
    emit frameNamesChanged();
}

void TexturePackerSpriteInternal::setSource(const QUrl &source)
{
    // The same URL again is read again when the caches were cleared meanwhile.
    const bool changed = source != m_source;
    if (!changed && s_fileInfo.contains(source))
        return;
    // Has to be set before sheet() is called below, because the lookup uses m_source as its key.
    m_source = source;
    readFile();
    const FileInfo *info = sheet();
    if (!info) {
        qWarning().noquote().nospace() << "Warning: TexturePackerSpriteInternal could not read \""
                                       << m_source.toString() << "\".";
    } else if (info->frames.isEmpty()) {
        qWarning().noquote().nospace()
                << "Warning: TexturePackerSpriteInternal could not read the frame information in \""
                << m_source.toString() << "\".";
    }
    // The texture may only be handled during the synchronisation, so the reload is left to
    // updatePaintNode().
    m_imageDirty = true;
    const double scale = info ? info->scale : 0.0;
    // qFuzzyCompare does not work against 0, which is the scale of an unreadable sheet; adding 1
    // to both sides keeps the comparison meaningful.
    if (!qFuzzyCompare(scale + 1.0, m_textureScale + 1.0)) {
        m_textureScale = scale;
        emit textureScaleChanged();
    }
    markDirty();
    // Emitted last, so that handlers find the new scale and size in place. Reading the same URL
    // again is not reported as a change.
    if (changed)
        emit sourceChanged();
}

void TexturePackerSpriteInternal::setName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    emit nameChanged();
}

void TexturePackerSpriteInternal::setTo(const QVariantMap &to)
{
    if (to == m_to)
        return;
    m_to = to;
    emit toChanged();
}

void TexturePackerSpriteInternal::setFrameRate(float frameRate)
{
    // A NaN would pass the test for negative rates below, because each ordered comparison with it
    // is false. A rate of 0 is accepted and holds the current frame.
    if (!std::isfinite(frameRate)) {
        // The clock would stand still on such a rate and count frames past any integer.
        qWarning().noquote().nospace() << "Warning: TexturePackerSpriteInternal ignores the frame "
                                          "rate "
                                       << frameRate << "; it must be a finite number.";
        return;
    }
    if (frameRate < 0) {
        qWarning().noquote().nospace() << "Warning: TexturePackerSpriteInternal ignores the frame "
                                          "rate "
                                       << frameRate << "; it must not be negative.";
        return;
    }
    m_clock.setStateRate(frameRate);
}

void TexturePackerSpriteInternal::setLoops(int loops)
{
    // The clock has the same limit but drops such a value silently; the test here adds the
    // warning.
    if (loops < -1) {
        qWarning().noquote().nospace()
                << "Warning: TexturePackerSpriteInternal ignores loops " << loops
                << "; it must be -1 (for ever) or a count of at least 0.";
        return;
    }
    m_clock.setLoops(loops);
}

void TexturePackerSpriteInternal::setCurrentFrame(int frame)
{
    if (!m_clock.getPaused()) {
        qWarning().noquote().nospace() << "Warning: TexturePackerSpriteInternal ignores the "
                                          "current frame "
                                       << frame << " while it is not paused.";
        return;
    }
    // With no frame names the clock has 0 states, so every index is refused.
    if (frame < 0 || frame >= m_clock.getNumStates()) {
        qWarning().noquote().nospace()
                << "Warning: TexturePackerSpriteInternal ignores the current frame " << frame
                << "; it must be from 0 to " << m_clock.getNumStates() - 1 << ".";
        return;
    }
    m_clock.setCurrentState(frame);
}

void TexturePackerSpriteInternal::setFillMode(FillModes fillMode)
{
    if (fillMode == m_fillMode)
        return;
    m_fillMode = fillMode;
    // The constructor connects this signal to markDirty(), so no direct call is needed here.
    emit fillModeChanged();
}

void TexturePackerSpriteInternal::setInterpolate(bool interpolate)
{
    if (interpolate == m_interpolate)
        return;
    // Set before markDirty(), which reads it. The material itself is exchanged at the next
    // synchronisation.
    m_interpolate = interpolate;
    markDirty();
    emit interpolateChanged();
}

void TexturePackerSpriteInternal::setWidthScaled(double w)
{
    setWidth(w / m_textureScale);
}

void TexturePackerSpriteInternal::setHeightScaled(double h)
{
    setHeight(h / m_textureScale);
}

void TexturePackerSpriteInternal::markDirty()
{
    m_geometryDirty = true;
    updateItemSize();
    const FileInfo *info = sheet();
    // The dirty flag stays set on this path, so the next synchronisation still takes up the
    // change.
    if (m_interpolate && info && info->frames.size() != 1)
        return;
    update();
}

void TexturePackerSpriteInternal::updateItemSize()
{
    // Runs on the GUI thread, so the size changes reach bindings there. It sets the implicit
    // size once, from the frame's size, so that it settles instead of alternating.
    if (m_updatingSize || !sheet() || m_frameNames.isEmpty())
        return;
    // Setting the implicit size can change the width or height, whose signals lead through
    // markDirty() back to this method; the flag ends that recursion at once.
    m_updatingSize = true;
    const FrameInfo *frame = currentFrameInfo();
    const QSize source = frame ? frame->sourceSize : QSize(-1, -1);
    double implicitW = source.width() * m_textureScale;
    double implicitH = source.height() * m_textureScale;
    // Takes the smaller of the two ratios so that the frame fits both ways. A 100 by 50 frame at
    // scale 1 in a 200 by 200 item has the ratios 2 and 4, so it is painted 200 by 100.
    if (m_fillMode == PreserveAspectFit && implicitW != 0 && implicitH != 0) {
        const double w = widthValid() ? width() : implicitW;
        const double h = heightValid() ? height() : implicitH;
        if (w / implicitW <= h / implicitH) {
            m_paintedWidth = w;
            m_paintedHeight = w / implicitW * implicitH;
        } else {
            m_paintedWidth = h / implicitH * implicitW;
            m_paintedHeight = h;
        }
        // When only one side is set, the other follows the painted size: a 100 by 50 frame at
        // scale 1 with only its width set, to 50, is painted 50 by 25 and gets the implicit height
        // 25.
        if (heightValid() && !widthValid())
            implicitW = m_paintedWidth;
        if (widthValid() && !heightValid())
            implicitH = m_paintedHeight;
    }
    setImplicitSize(implicitW, implicitH);
    m_updatingSize = false;
}

void TexturePackerSpriteInternal::updateVertices()
{
    if (!m_node || m_frameNames.isEmpty())
        return;
    // An explicit size is multiplied by the scale here. The implicit size is used as it is,
    // because updateItemSize() has already included the scale.
    int w = int(width() * m_textureScale);
    if (!widthValid() && implicitWidth() != 0)
        w = int(implicitWidth());
    int h = int(height() * m_textureScale);
    if (!heightValid() && implicitHeight() != 0)
        h = int(implicitHeight());
    if (m_fillMode == PreserveAspectFit) {
        w = int(m_textureScale * m_paintedWidth);
        h = int(m_textureScale * m_paintedHeight);
    }

    float left = 0, top = 0;
    float right = m_textureScale * width(), bottom = m_textureScale * height();
    if (m_nodeBuilt) {
        const FrameInfo *frame = currentFrameInfo();
        const QRect trim = frame ? frame->spriteSourceSize : QRect(0, 0, 0, 0);
        const QSize source = frame ? frame->sourceSize : QSize(-1, -1);
        // A frame without a source size has no area to be placed in: it draws nothing.
        const float sw = source.width() > 0 ? source.width() : 0;
        const float sh = source.height() > 0 ? source.height() : 0;
        // Places the trimmed part within the full frame. With w = 200, a source width of 100 and a
        // trim from x = 10 with width 80, the quad runs from 200 * 10 / 100 = 20 to 200 * 90 / 100
        // = 180.
        left = sw ? w * trim.x() / sw : 0;
        right = sw ? w * (trim.x() + trim.width()) / sw : 0;
        top = sh ? h * trim.y() / sh : 0;
        bottom = sh ? h * (trim.y() + trim.height()) / sh : 0;
    }

    QSGGeometry::TexturedPoint2D *v = m_node->geometry()->vertexDataAsTexturedPoint2D();
    // Top left, top right, bottom left, bottom right: updateRotation() and the index list in
    // buildNode() rely on this order.
    const QPointF corners[4] = {{left, top}, {right, top}, {left, bottom}, {right, bottom}};
    bool changed = false;
    for (int i = 0; i < 4; ++i) {
        if (v[i].x != float(corners[i].x()) || v[i].y != float(corners[i].y())) {
            v[i].x = corners[i].x();
            v[i].y = corners[i].y();
            changed = true;
        }
    }
    if (changed)
        m_node->markDirty(QSGNode::DirtyGeometry);
}

// Writes the texture coordinates only when the rotation differs from the last one written, or when
// forced because the geometry is new.
void TexturePackerSpriteInternal::updateRotation(bool force)
{
    bool changed = force;
    if (m_nodeBuilt && !m_frameNames.isEmpty()) {
        const FrameInfo *frame = currentFrameInfo();
        const bool rotated = frame && frame->rotated;
        if (rotated != m_rotated) {
            m_rotated = rotated;
            changed = true;
        }
    }
    if (!changed || !m_material || !m_material->texture || !m_node)
        return;
    // Qt may place a texture inside a larger atlas of its own, so the coordinates span this part
    // and not simply 0 to 1.
    const QRectF sub = m_material->texture->normalizedTextureSubRect();
    const float x0 = sub.x(), y0 = sub.y(), x1 = sub.x() + sub.width(), y1 = sub.y() + sub.height();
    QSGGeometry::TexturedPoint2D *v = m_node->geometry()->vertexDataAsTexturedPoint2D();
    // The sheet holds the frame turned clockwise by a quarter, so the quad's top left corner reads
    // the top right of the stored area, its top right corner the bottom right, and so on round.
    if (m_rotated) {
        v[0].tx = x1, v[0].ty = y0;
        v[1].tx = x1, v[1].ty = y1;
        v[2].tx = x0, v[2].ty = y0;
        v[3].tx = x0, v[3].ty = y1;
    } else {
        v[0].tx = x0, v[0].ty = y0;
        v[1].tx = x1, v[1].ty = y0;
        v[2].tx = x0, v[2].ty = y1;
        v[3].tx = x1, v[3].ty = y1;
    }
    m_node->markDirty(QSGNode::DirtyGeometry);
}

void TexturePackerSpriteInternal::updateFrameCoords()
{
    if (!m_material || !m_nodeBuilt || m_frameNames.isEmpty())
        return;
    const FileInfo *info = sheet();
    const float sheetW = info ? info->width : -1;
    const float sheetH = info ? info->height : -1;
    // A sheet without a size would divide by zero: its frames collapse to the origin.
    const auto across = [sheetW](float x) { return sheetW != 0 ? x / sheetW : 0.0f; };
    const auto down = [sheetH](float y) { return sheetH != 0 ? y / sheetH : 0.0f; };
    const FrameInfo *frame = currentFrameInfo();
    const QRect rect = frame ? frame->frame : QRect(0, 0, 0, 0);

    QVector4D animPos(across(rect.x()), down(rect.y()), 0, 0);
    // The frame's width and height are those before turning, so a rotated frame swaps them: 40 by
    // 100 on a 200 by 200 sheet covers 100 by 40 there, which gives (0.5, 0.2).
    const QVector2D animData(across(m_rotated ? rect.height() : rect.width()),
                             down(m_rotated ? rect.width() : rect.height()));
    float progress = 0;
    if (m_interpolate) {
        // The next frame adds only its position; the size in animData remains that of the current
        // frame.
        const FrameInfo *next = frameAt(m_clock.getNextState());
        animPos.setZ(next ? across(next->frame.x()) : 0);
        animPos.setW(next ? down(next->frame.y()) : 0);
        progress = m_clock.getCurrentProgress();
    } else {
        // Without interpolation both positions are the same and the progress is 0, so the clock's
        // progress alone does not dirty the material.
        animPos.setZ(animPos.x());
        animPos.setW(animPos.y());
    }
    if (animPos != m_material->animPos || animData != m_material->animData
        || progress != m_material->progress) {
        m_material->animPos = animPos;
        m_material->animData = animData;
        m_material->progress = progress;
        // The renderer groups sprites by their material state, so it must see every change.
        m_node->markDirty(QSGNode::DirtyMaterial);
    }
}

void TexturePackerSpriteInternal::matchMaterialToInterpolation()
{
    // A sprite that does not interpolate samples its sheet once per pixel, with a material of
    // its own type; switching interpolation on or off replaces the material.
    if (!m_material || m_material->interpolating() == m_interpolate)
        return;
    auto *material = new TexturePackerSpriteMaterial(m_interpolate);
    // The values have to be copied before setMaterial() below, which deletes the material they
    // come from.
    material->texture = m_material->texture;
    material->progress = m_material->progress;
    material->animPos = m_material->animPos;
    material->animData = m_material->animData;
    m_node->setMaterial(material); // the node owns its material and deletes the old one
    m_material = material;
}

void TexturePackerSpriteInternal::updateSmooth(bool smooth)
{
    if (m_material && m_material->texture)
        m_material->texture->setFiltering(smooth ? QSGTexture::Linear : QSGTexture::Nearest);
}

void TexturePackerSpriteInternal::onWindowChanged(QQuickWindow *window)
{
    // Nodes belong to the scene graph of the window that was left, so the item only forgets its
    // pointers and deletes nothing. Both flags make the next node load its image and coordinates
    // anew.
    if (window)
        return;
    m_node = nullptr;
    m_material = nullptr;
    m_geometryDirty = true;
    m_imageDirty = true;
}

QSGGeometryNode *TexturePackerSpriteInternal::buildNode()
{
    const FileInfo *info = sheet();
    if (m_source.isEmpty() || !info || info->image.isEmpty())
        return nullptr;
    m_material = new TexturePackerSpriteMaterial(m_interpolate);
    // Comes before updateRotation(), which returns without writing coordinates while the material
    // has no texture.
    reloadImage();
    m_material->progress = 0;
    m_material->animPos = QVector4D();
    m_material->animData = QVector2D(1.0f, 1.0f);

    auto *geometry
            = new QSGGeometry(TexturePackerSpriteMaterial::AnimatedSprite_AttributeSet(), 4, 6);
    geometry->setDrawingMode(QSGGeometry::DrawTriangles);
    // updateVertices() compares the old positions with the new ones, so they need defined values
    // from the start.
    std::fill_n(geometry->vertexDataAsTexturedPoint2D(), 4,
                QSGGeometry::TexturedPoint2D {0, 0, 0, 0});
    quint16 *indices = geometry->indexDataAsUShort();
    // Two triangles that share the diagonal between the top right and bottom left corners.
    const quint16 order[6] = {0, 1, 2, 1, 3, 2};
    std::copy(order, order + 6, indices);
    auto *node = new QSGGeometryNode;
    node->setGeometry(geometry);
    node->setFlag(QSGNode::OwnsGeometry);
    node->setMaterial(m_material);
    node->setFlag(QSGNode::OwnsMaterial);
    m_node = node;

    // Forced, because m_rotated may already match the frame while the new geometry still has zero
    // coordinates.
    updateRotation(true);
    updateVertices();
    m_nodeBuilt = true;
    // A new node takes the current frame's place and coordinates in this update.
    m_geometryDirty = true;
    return node;
}

QSGNode *TexturePackerSpriteInternal::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    // Whatever the clock reports from here on reaches QML after the synchronisation.
    m_inSync = true;
    const auto syncDone = qScopeGuard([this] { m_inSync = false; });
    // m_node is only compared here, not followed, as the scene graph may have deleted it already.
    if (oldNode != m_node) {
        // The scene graph dropped the node (a new window, a lost context): build anew.
        delete oldNode;
        m_node = nullptr;
        m_material = nullptr;
    }
    // Deleting the node takes its material along, so both pointers are reset together. Later
    // updates go through buildNode() again.
    if (m_clearRequested) {
        if (m_material)
            m_material->texture = nullptr;
        delete m_node;
        m_node = nullptr;
        m_material = nullptr;
        m_clearRequested = false;
        return nullptr;
    }
    if (!m_node && !buildNode()) {
        qWarning("Warning: TexturePackerSpriteInternal could not create its render node.");
        return nullptr;
    }
    // Comes first, so that the image, the filter and the coordinates set below reach the material
    // that stays.
    matchMaterialToInterpolation();
    if (m_imageDirty)
        reloadImage();
    if (m_smoothDirty) {
        updateSmooth(smooth());
        m_smoothDirty = false;
    }
    if (m_geometryDirty) {
        updateRotation(false);
        updateVertices();
    }
    // Progress between two frames moves on without a change of state, so an interpolating sprite
    // computes its coordinates at every synchronisation.
    if (m_geometryDirty || m_interpolate) {
        updateFrameCoords();
        m_geometryDirty = false;
    }
    // Steps the clock after the quad is done, so this pass shows the state from before the step.
    // Without the update() call no further pass would come to step the clock.
    if (m_clock.getRunning() && !m_clock.getPaused()) {
        m_clock.updateState();
        update();
    }
    return m_node;
}
