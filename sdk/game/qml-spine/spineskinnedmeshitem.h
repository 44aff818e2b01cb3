/*
 * Holds the inputs of a mesh that follows several bones and gives its callers the finished
 * vertices. QML sets the bones, the counts, the vertices and the weights as four separate lists,
 * each with its own change signal, so the lists may disagree while they are being set one after
 * another. The computed vertices are kept apart from these inputs, so reading a property gives
 * back what was set, not a result.
 */
#ifndef SPINESKINNEDMESHITEM_H
#define SPINESKINNEDMESHITEM_H

#include "spinemeshitem.h"

#include <QtQml/qqmlcontext.h> // declares the QList<QObject *> metatype

// A mesh whose vertices are weighted sums of points carried by several bones, recomputed
// before the next frame whenever one of the bones moves.
class SpineSkinnedMeshItem : public SpineMeshItem
{
    Q_OBJECT
    Q_PROPERTY(QList<QObject *> bones READ bones WRITE setBones NOTIFY bonesChanged)
    Q_PROPERTY(QList<int> boneCounts READ boneCounts WRITE setBoneCounts NOTIFY boneCountChanged)
    Q_PROPERTY(QVariantList boneVertices READ boneVertices WRITE setBoneVertices NOTIFY
                       boneVerticesChanged)
    Q_PROPERTY(QVariantList weights READ weights WRITE setWeights NOTIFY weightsChanged)

public:
    explicit SpineSkinnedMeshItem(QQuickItem *parent = nullptr);

    // Returns the stored list and computes nothing, so a caller gets the outcome of the last
    // calculation.
    QVariantList vertices() const override { return m_computedVertices; }

    QList<QObject *> bones() const { return m_bones; }
    void setBones(const QList<QObject *> &bones);
    QList<int> boneCounts() const { return m_boneCounts; }
    void setBoneCounts(const QList<int> &boneCounts);
    QVariantList boneVertices() const { return m_boneVertices; }
    void setBoneVertices(const QVariantList &boneVertices);
    QVariantList weights() const { return m_weights; }
    void setWeights(const QVariantList &weights);

public Q_SLOTS:
    void updateMesh();

Q_SIGNALS:
    void bonesChanged(const QList<QObject *> &bones);
    void boneCountChanged(const QList<int> &boneCounts);
    void boneVerticesChanged(const QVariantList &boneVertices);
    void weightsChanged(const QVariantList &weights);

protected:
    void calculateVertices() override;

private:
    QList<QObject *> m_bones;
    QList<int> m_boneCounts;
    QVariantList m_boneVertices;
    QVariantList m_weights;
    QVariantList m_computedVertices;
};

#endif // SPINESKINNEDMESHITEM_H
