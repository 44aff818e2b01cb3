#ifndef SPINEMESHITEM_H
#define SPINEMESHITEM_H

#include <QtCore/qpointer.h>
#include <QtCore/qrect.h>
#include <QtCore/qurl.h>
#include <QtCore/qvariant.h>
#include <QtGui/qimage.h>
#include <QtQuick/qquickframebufferobject.h>

#include <memory>

class QQuickItemGrabResult;

// One textured triangle mesh of a converted skeleton, drawn into its own framebuffer. The item
// covers the bounding rectangle of its vertices (mesh coordinates with y pointing up). Its
// image is a file, or in packed mode a frame of the skeleton's sprite sheet.
class SpineMeshItem : public QQuickFramebufferObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList vertices READ vertices WRITE setVertices NOTIFY verticesChanged)
    Q_PROPERTY(QVariantList uvs READ uvs WRITE setUvs NOTIFY uvsChanged)
    Q_PROPERTY(QList<int> triangles READ triangles WRITE setTriangles NOTIFY trianglesChanged)
    Q_PROPERTY(QList<int> edges READ edges WRITE setEdges NOTIFY edgesChanged)
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QString source2 READ source2 WRITE setSource2 NOTIFY source2Changed)
    Q_PROPERTY(float blendingFactor READ blendingFactor WRITE setBlendingFactor NOTIFY
                       blendingFactorChanged)
    Q_PROPERTY(bool packed READ packed WRITE setPacked NOTIFY packedChanged)

public:
    explicit SpineMeshItem(QQuickItem *parent = nullptr);
    ~SpineMeshItem() override;

    Renderer *createRenderer() const override;

    // The vertices drawn: the property's, or those computed by a derived item.
    virtual QVariantList vertices() const { return m_vertices; }
    void setVertices(const QVariantList &vertices);
    QVariantList uvs() const { return m_uvs; }
    void setUvs(const QVariantList &uvs);
    QList<int> triangles() const { return m_triangles; }
    void setTriangles(const QList<int> &triangles);
    QList<int> edges() const { return m_edges; }
    void setEdges(const QList<int> &edges);
    QUrl source() const { return m_source; }
    void setSource(const QUrl &source);
    QString source2() const { return m_source2; }
    void setSource2(const QString &source2);
    float blendingFactor() const { return m_blendingFactor; }
    void setBlendingFactor(float blendingFactor);
    bool packed() const { return m_packed; }
    void setPacked(bool packed);

    bool rendererNeedsMeshUpdate() const { return m_rendererNeedsMeshUpdate; }
    Q_INVOKABLE QRectF meshRect() const { return m_meshRect; }

    QImage image() const { return m_image; }
    QImage image2() const { return m_image2; }
    // Counts every new image and second image, so that the renderer knows when to take them.
    int imageGeneration() const { return m_imageGeneration; }

    // The sprite-sheet frame name of a packed image: the source after the image folder, with
    // every "/" replaced by "_".
    static QString packedFrameName(const QString &imageFolder, const QString &source);

public Q_SLOTS:
    void setRendererNeedsMeshUpdate(bool needsUpdate);
    void packedImgSizeChanged();
    void packGrabReady();

Q_SIGNALS:
    void verticesChanged(const QVariantList &vertices);
    void uvsChanged(const QVariantList &uvs);
    void trianglesChanged(const QList<int> &triangles);
    void edgesChanged(const QList<int> &edges);
    void sourceChanged(const QUrl &source);
    void source2Changed(const QString &source2);
    void blendingFactorChanged(float blendingFactor);
    void packedChanged(bool packed);
    void meshRectChanged(const QRectF &meshRect);

protected:
    void updatePolish() override;
    virtual void calculateVertices() { }

private:
    void updateImage();
    void setImage(const QImage &image);

    QVariantList m_vertices;
    QVariantList m_uvs;
    QList<int> m_triangles;
    QList<int> m_edges;
    QUrl m_source;
    QString m_source2;
    float m_blendingFactor = 0;
    bool m_packed = false;
    QRectF m_meshRect;
    QImage m_image;
    QImage m_image2;
    int m_imageGeneration = 0;
    bool m_rendererNeedsMeshUpdate = false;
    QPointer<QQuickItem> m_packedSprite;
    QSharedPointer<QQuickItemGrabResult> m_packGrab;
};

#endif // SPINEMESHITEM_H
