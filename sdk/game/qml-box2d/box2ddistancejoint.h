/*
 * Declares a joint that keeps two anchors at a distance, with an optional spring. Each anchor and
 * the length has a flag that stays true until its setter is first called, and createJoint() uses
 * these flags to choose between the stored value and a derived one. updateSprings() can be called
 * again at any time and does nothing before the joint exists.
 */
#ifndef BOX2DDISTANCEJOINT_H
#define BOX2DDISTANCEJOINT_H

#include "box2djoint.h"

#include <QtCore/qpoint.h>

class Box2DDistanceJoint : public Box2DJoint
{
    Q_OBJECT
    Q_PROPERTY(
            QPointF localAnchorA READ localAnchorA WRITE setLocalAnchorA NOTIFY localAnchorAChanged)
    Q_PROPERTY(
            QPointF localAnchorB READ localAnchorB WRITE setLocalAnchorB NOTIFY localAnchorBChanged)
    Q_PROPERTY(float length READ length WRITE setLength NOTIFY lengthChanged)
    Q_PROPERTY(float frequencyHz READ frequencyHz WRITE setFrequencyHz NOTIFY frequencyHzChanged)
    Q_PROPERTY(
            float dampingRatio READ dampingRatio WRITE setDampingRatio NOTIFY dampingRatioChanged)
public:
    explicit Box2DDistanceJoint(QObject *parent = nullptr);

    QPointF localAnchorA() const { return m_localAnchorA; }
    void setLocalAnchorA(const QPointF &value);
    QPointF localAnchorB() const { return m_localAnchorB; }
    void setLocalAnchorB(const QPointF &value);
    float length() const { return m_length; }
    void setLength(float value);
    float frequencyHz() const { return m_frequencyHz; }
    void setFrequencyHz(float value);
    float dampingRatio() const { return m_dampingRatio; }
    void setDampingRatio(float value);
    void updateSprings() override;

Q_SIGNALS:
    void localAnchorAChanged();
    void localAnchorBChanged();
    void lengthChanged();
    void frequencyHzChanged();
    void dampingRatioChanged();

protected:
    b2Joint *createJoint() override;

private:
    // Null until the library joint is made, so callers test the result. The cast is unchecked and
    // relies on createJoint() building a distance joint.
    b2DistanceJoint *libraryJoint() const { return static_cast<b2DistanceJoint *>(joint()); }

    QPointF m_localAnchorA = QPointF();
    // While true, the anchor is left to anchorA() to choose and the stored point is just a
    // placeholder.
    bool m_localAnchorADefault = true;
    QPointF m_localAnchorB = QPointF();
    bool m_localAnchorBDefault = true;
    // In pixels, unlike the library joint's length, which is in meters.
    float m_length = 1;
    bool m_lengthDefault = true;
    // 0 means rigid; anything above it makes the joint soft.
    float m_frequencyHz = 0;
    float m_dampingRatio = 0;
};

#endif // BOX2DDISTANCEJOINT_H
