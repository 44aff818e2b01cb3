/*
 * Holds the target and spring settings of a mouse joint in QML units and follows changes of body
 * B, so that QML code may leave body A unset. Frequency and damping ratio are stored as given,
 * because the stiffness and damping derived from them depend on the masses; updateSprings renews
 * those on a live joint.
 */
#ifndef BOX2DMOUSEJOINT_H
#define BOX2DMOUSEJOINT_H

#include "box2djoint.h"

#include <QtCore/qpoint.h>

class Box2DMouseJoint : public Box2DJoint
{
    Q_OBJECT
    Q_PROPERTY(QPointF target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(float maxForce READ maxForce WRITE setMaxForce NOTIFY maxForceChanged)
    Q_PROPERTY(float frequencyHz READ frequencyHz WRITE setFrequencyHz NOTIFY frequencyHzChanged)
    Q_PROPERTY(
            float dampingRatio READ dampingRatio WRITE setDampingRatio NOTIFY dampingRatioChanged)
public:
    explicit Box2DMouseJoint(QObject *parent = nullptr);

    QPointF target() const { return m_target; }
    void setTarget(const QPointF &value);
    float maxForce() const { return m_maxForce; }
    void setMaxForce(float value);
    float frequencyHz() const { return m_frequencyHz; }
    void setFrequencyHz(float value);
    float dampingRatio() const { return m_dampingRatio; }
    void setDampingRatio(float value);
    void updateSprings() override;

Q_SIGNALS:
    void targetChanged();
    void maxForceChanged();
    void frequencyHzChanged();
    void dampingRatioChanged();

protected:
    b2Joint *createJoint() override;

private:
    b2MouseJoint *libraryJoint() const { return static_cast<b2MouseJoint *>(joint()); }
    void onBodyBChanged();
    // Made at first need as a QObject child of this joint, which deletes it.
    Box2DBody *m_internalBody = nullptr;

    QPointF m_target = QPointF();
    // At 0 the library clamps the pull to nothing, so the joint has no effect until a force is
    // set.
    float m_maxForce = 0;
    float m_frequencyHz = 5;
    float m_dampingRatio = 0.7f;
};

#endif // BOX2DMOUSEJOINT_H
