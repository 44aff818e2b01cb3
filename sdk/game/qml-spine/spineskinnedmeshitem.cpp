/*
 * Computes a mesh's vertices from weighted bones. Each vertex sums its points after the bone
 * matrices have carried them into the space of the slot's bone. A bone's transform change
 * schedules a polish, in which the base class calls calculateVertices() before measuring the mesh.
 */
#include "spineskinnedmeshitem.h"

#include "bonetransform.h"

#include <QtCore/qdebug.h>

SpineSkinnedMeshItem::SpineSkinnedMeshItem(QQuickItem *parent)
    : SpineMeshItem(parent)
{
}

void SpineSkinnedMeshItem::setBones(const QList<QObject *> &bones)
{
    // Without this, dropped bones would still trigger updates and bones in both lists would be
    // connected twice.
    for (QObject *bone : qAsConst(m_bones)) {
        if (auto *transform = qobject_cast<BoneTransform *>(bone))
            disconnect(transform, &BoneTransform::transformChanged, this,
                       &SpineSkinnedMeshItem::updateMesh);
    }
    m_bones = bones;
    for (QObject *bone : bones) {
        if (auto *transform = qobject_cast<BoneTransform *>(bone))
            connect(transform, &BoneTransform::transformChanged, this,
                    &SpineSkinnedMeshItem::updateMesh);
    }
    polish();
    emit bonesChanged(bones);
}

void SpineSkinnedMeshItem::setBoneCounts(const QList<int> &boneCounts)
{
    m_boneCounts = boneCounts;
    polish();
    emit boneCountChanged(boneCounts);
}

void SpineSkinnedMeshItem::setBoneVertices(const QVariantList &boneVertices)
{
    m_boneVertices = boneVertices;
    polish();
    emit boneVerticesChanged(boneVertices);
}

void SpineSkinnedMeshItem::setWeights(const QVariantList &weights)
{
    m_weights = weights;
    emit weightsChanged(weights);
}

void SpineSkinnedMeshItem::updateMesh()
{
    polish();
}

void SpineSkinnedMeshItem::calculateVertices()
{
    m_computedVertices.clear();
    QQuickItem *slot = parentItem() ? parentItem()->parentItem() : nullptr;
    auto *slotBone = slot ? qobject_cast<BoneTransform *>(slot->property("bone").value<QObject *>())
                          : nullptr;
    // Without a grandparent that has a bone this is the identity, and points stay in the bones'
    // common space.
    const QMatrix4x4 toSlot = slotBone ? slotBone->matrix().inverted() : QMatrix4x4();
    if (m_bones.isEmpty())
        return;
    // Runs on across vertices: counts 2 and 1 give vertex 0 the influences 0 and 1, and vertex 1
    // influence 2, whose point is entries 4 and 5.
    int influence = 0;
    for (int count : qAsConst(m_boneCounts)) {
        double x = 0, y = 0;
        for (int k = 0; k < count; ++k, ++influence) {
            if (influence >= m_bones.size() || influence >= m_weights.size()
                || 2 * influence + 1 >= m_boneVertices.size()) {
                qWarning("SpineSkinnedMeshItem: the bone counts name more influences than the "
                         "bones, weights and bone vertices hold");
                // Discards the vertices computed so far, leaving an empty mesh.
                m_computedVertices.clear();
                return;
            }
            auto *bone = qobject_cast<BoneTransform *>(m_bones.at(influence));
            const QPointF local(m_boneVertices.at(2 * influence).toDouble(),
                                m_boneVertices.at(2 * influence + 1).toDouble());
            // An entry that is not a BoneTransform adds its point untransformed.
            const QPointF inBone = bone ? bone->matrix().map(local) : local;
            const QPointF inSlot = toSlot.map(inBone);
            const double weight = m_weights.at(influence).toDouble();
            // Weights are used as given: x values 10 and 30 weighted 0.75 and 0.25 give 15.
            x += inSlot.x() * weight;
            y += inSlot.y() * weight;
        }
        // Negated because mesh coordinates have y pointing up.
        m_computedVertices << x << -y;
    }
}
