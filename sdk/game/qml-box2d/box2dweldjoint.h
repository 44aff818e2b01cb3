/*
 * Declares the weld joint as a QML type. Its spring is described by a frequency and a damping
 * ratio, which do not depend on the bodies, while the library wants stiffness and damping, which
 * do. updateSprings bridges the two and must run again when the bodies change.
 */
#ifndef BOX2DWELDJOINT_H
#define BOX2DWELDJOINT_H

#include "box2djoint.h"

#include <QtCore/qpoint.h>

class Box2DWeldJoint : public Box2DJoint
{
    Q_OBJECT
    Q_PROPERTY(
            QPointF localAnchorA READ localAnchorA WRITE setLocalAnchorA NOTIFY localAnchorAChanged)
    Q_PROPERTY(
            QPointF localAnchorB READ localAnchorB WRITE setLocalAnchorB NOTIFY localAnchorBChanged)
    Q_PROPERTY(float referenceAngle READ referenceAngle WRITE setReferenceAngle NOTIFY
                       referenceAngleChanged)
    Q_PROPERTY(float frequencyHz READ frequencyHz WRITE setFrequencyHz NOTIFY frequencyHzChanged)
    Q_PROPERTY(
            float dampingRatio READ dampingRatio WRITE setDampingRatio NOTIFY dampingRatioChanged)
public:
    explicit Box2DWeldJoint(QObject *parent = nullptr);

    QPointF localAnchorA() const { return m_localAnchorA; }
    void setLocalAnchorA(const QPointF &value);
    QPointF localAnchorB() const { return m_localAnchorB; }
    void setLocalAnchorB(const QPointF &value);
    float referenceAngle() const { return m_referenceAngle; }
    void setReferenceAngle(float value);
    float frequencyHz() const { return m_frequencyHz; }
    void setFrequencyHz(float value);
    float dampingRatio() const { return m_dampingRatio; }
    void setDampingRatio(float value);
    // Public because the world calls it through Box2DJoint before each step.
    void updateSprings() override;

Q_SIGNALS:
    void localAnchorAChanged();
    void localAnchorBChanged();
    void referenceAngleChanged();
    void frequencyHzChanged();
    void dampingRatioChanged();

protected:
    b2Joint *createJoint() override;

private:
    // The downcast holds because createJoint here builds only weld joints; null while there is
    // none.
    b2WeldJoint *libraryJoint() const { return static_cast<b2WeldJoint *>(joint()); }

    QPointF m_localAnchorA = QPointF();
    // Tells an anchor nobody set from an explicit (0, 0).
    bool m_localAnchorADefault = true;
    QPointF m_localAnchorB = QPointF();
    bool m_localAnchorBDefault = true;
    float m_referenceAngle = 0;
    // While true, m_referenceAngle holds no choice of the user.
    bool m_referenceAngleDefault = true;
    // At 0 the weld has no spring and is held rigidly.
    float m_frequencyHz = 0;
    float m_dampingRatio = 0;
};

#endif // BOX2DWELDJOINT_H
