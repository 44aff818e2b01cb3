/*
 * Turns mesh properties into the state that the renderer copies while synchronising. Geometry
 * setters schedule a polish, in which updatePolish() obtains the vertices, fits the item to their
 * bounds and flags the mesh for the renderer. Images take another path: a file is loaded at once,
 * while a packed frame is shown by a hidden sprite child, grabbed asynchronously and stored when
 * the grab is ready. Storing an image raises the generation counter, by which the renderer notices
 * it.
 */
#include "spinemeshitem.h"

#include "spinemeshrenderer.h"

#include <QtCore/qdebug.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlengine.h>
#include <QtQml/qqmlfile.h>
#include <QtQuick/qquickitemgrabresult.h>

namespace {

bool sameRect(const QRectF &a, const QRectF &b)
{
    // qFuzzyCompare() is relative and fails when one value is 0 and the other merely tiny, so two
    // values near zero are tested separately.
    const auto same = [](double x, double y) {
        return qFuzzyCompare(x, y) || (qFuzzyIsNull(x) && qFuzzyIsNull(y));
    };
    return same(a.x(), b.x()) && same(a.y(), b.y()) && same(a.width(), b.width())
            && same(a.height(), b.height());
}

} // namespace

SpineMeshItem::SpineMeshItem(QQuickItem *parent)
    : QQuickFramebufferObject(parent)
{
    setTextureFollowsItemSize(true);
}

SpineMeshItem::~SpineMeshItem() = default;

QQuickFramebufferObject::Renderer *SpineMeshItem::createRenderer() const
{
    return new SpineMeshRenderer;
}

void SpineMeshItem::setVertices(const QVariantList &vertices)
{
    if (m_vertices == vertices)
        return;
    m_vertices = vertices;
    // Polishing is deferred, so several geometry changes before the next frame cost one
    // recalculation.
    polish();
    emit verticesChanged(vertices);
}

void SpineMeshItem::setUvs(const QVariantList &uvs)
{
    if (m_uvs == uvs)
        return;
    m_uvs = uvs;
    polish();
    emit uvsChanged(uvs);
}

void SpineMeshItem::setTriangles(const QList<int> &triangles)
{
    if (m_triangles == triangles)
        return;
    m_triangles = triangles;
    polish();
    emit trianglesChanged(triangles);
}

void SpineMeshItem::setEdges(const QList<int> &edges)
{
    if (m_edges == edges)
        return;
    m_edges = edges;
    polish();
    emit edgesChanged(edges);
}

void SpineMeshItem::setSource(const QUrl &source)
{
    if (m_source == source)
        return;
    m_source = source;
    updateImage();
    polish();
    emit sourceChanged(source);
}

void SpineMeshItem::setSource2(const QString &source2)
{
    if (m_source2 == source2)
        return;
    m_source2 = source2;
    // The colon makes this a resource path: "/img/a.png" is read from ":/img/a.png".
    m_image2 = QImage(QLatin1Char(':') + source2);
    // Both images share this counter, so the renderer takes the pair again.
    ++m_imageGeneration;
    update();
    emit source2Changed(source2);
}

void SpineMeshItem::setBlendingFactor(float blendingFactor)
{
    if (qFuzzyCompare(m_blendingFactor, blendingFactor))
        return;
    m_blendingFactor = blendingFactor;
    emit blendingFactorChanged(blendingFactor);
}

void SpineMeshItem::setPacked(bool packed)
{
    if (m_packed == packed)
        return;
    m_packed = packed;
    updateImage();
    emit packedChanged(packed);
}

void SpineMeshItem::setRendererNeedsMeshUpdate(bool needsUpdate)
{
    m_rendererNeedsMeshUpdate = needsUpdate;
}

void SpineMeshItem::updatePolish()
{
    // Must run before vertices() is read, because a derived item computes its vertices here.
    calculateVertices();
    setRendererNeedsMeshUpdate(true);
    const QVariantList points = vertices();
    QRectF rect;
    if (points.size() >= 2) {
        double minX = points.at(0).toDouble(), maxX = minX;
        double minY = points.at(1).toDouble(), maxY = minY;
        // Starts at the second point, as the first seeded the limits; a trailing x without a y is
        // ignored.
        for (int i = 2; i + 1 < points.size(); i += 2) {
            const double x = points.at(i).toDouble(), y = points.at(i + 1).toDouble();
            minX = qMin(minX, x);
            maxX = qMax(maxX, x);
            minY = qMin(minY, y);
            maxY = qMax(maxY, y);
        }
        rect = QRectF(minX, minY, maxX - minX, maxY - minY);
    }
    // With fewer than two values the rectangle is empty and the item shrinks to nothing.
    if (!sameRect(rect, m_meshRect)) {
        m_meshRect = rect;
        setSize(rect.size());
        // Mesh y points up and item y down, so the item's top is the negated largest y. Points
        // (10, 20) and (30, 60) give the rectangle (10, 20, 20 x 40) and the position (10, -60).
        setPosition(QPointF(rect.x(), -(rect.y() + rect.height())));
        emit meshRectChanged(rect);
    }
    update();
}

void SpineMeshItem::setImage(const QImage &image)
{
    m_image = image;
    ++m_imageGeneration;
    update();
}

QString SpineMeshItem::packedFrameName(const QString &imageFolder, const QString &source)
{
    // For folder "qrc:/img/" and source "qrc:/img/arm/hand.png" the match is at 0, the rest is
    // "arm/hand.png" and the result "arm_hand.png". An empty folder, or one not found in the
    // source, keeps the whole source.
    const int at = imageFolder.isEmpty() ? -1 : source.indexOf(imageFolder);
    const QString rest = at < 0 ? source : source.mid(at + imageFolder.size());
    return QString(rest).replace(QLatin1Char('/'), QLatin1Char('_'));
}

void SpineMeshItem::updateImage()
{
    // The old image, sprite and grab go first, so nothing of the previous source remains if a step
    // below gives up.
    setImage(QImage());
    delete m_packedSprite;
    m_packGrab.reset();
    if (!m_packed) {
        // Local files and resources ("qrc:" URLs) alike.
        const QString path = QQmlFile::urlToLocalFileOrQrc(m_source);
        if (!path.isEmpty())
            setImage(QImage(path));
        return;
    }
    QQuickItem *ancestor = parentItem();
    // Climbs two levels above the parent, so the folder is read from the third ancestor; with
    // fewer ancestors it is empty.
    for (int i = 0; i < 2 && ancestor; ++i)
        ancestor = ancestor->parentItem();
    const QString folder
            = ancestor ? ancestor->property("imageFolderAndDash").toUrl().toString() : QString();
    QQmlEngine *engine = qmlEngine(this);
    if (!engine)
        return;
    // The sprite item is found through the QML types, as a project would create it.
    QQmlComponent component(engine);
    component.setData("import Zento 3.0\nTexturePackerSpriteInternal { visible: false }", QUrl());
    auto *sprite = qobject_cast<QQuickItem *>(component.create(qmlContext(this)));
    if (!sprite) {
        qWarning().noquote() << "SpineMeshItem: packed images need the sprite item:"
                             << component.errorString();
        return;
    }
    // The visual parent brings the sprite into this item's window, which grabbing needs; the
    // QObject parent makes this item own it.
    sprite->setParentItem(this);
    sprite->setParent(this);
    m_packedSprite = sprite;
    sprite->setProperty("source", QUrl(folder + QStringLiteral("sprites.json")));
    sprite->setProperty("frameNames", QStringList {packedFrameName(folder, m_source.toString())});
    connect(sprite, &QQuickItem::implicitHeightChanged, this, &SpineMeshItem::packedImgSizeChanged);
    // Covers a sprite that already has its size, for which the signal would not come.
    packedImgSizeChanged();
}

void SpineMeshItem::packedImgSizeChanged()
{
    if (!m_packedSprite || m_packedSprite->implicitWidth() <= 0
        || m_packedSprite->implicitHeight() <= 0)
        return;
    double textureScale = m_packedSprite->property("textureScale").toDouble();
    if (textureScale <= 0)
        textureScale = 1;
    // Undoes the sprite's scaling: an implicit width of 200 at a texture scale of 2 is grabbed 100
    // pixels wide. A missing scale reads as 0 and counts as 1.
    const QSize size(int(m_packedSprite->implicitWidth() / textureScale),
                     int(m_packedSprite->implicitHeight() / textureScale));
    // The result is kept in a member because the grab finishes later and its image is read in
    // packGrabReady().
    m_packGrab = m_packedSprite->grabToImage(size);
    if (m_packGrab)
        connect(m_packGrab.data(), &QQuickItemGrabResult::ready, this,
                &SpineMeshItem::packGrabReady);
}

void SpineMeshItem::packGrabReady()
{
    if (m_packGrab && !m_packGrab->image().isNull())
        setImage(m_packGrab->image());
    update();
}
