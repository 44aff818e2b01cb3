#ifndef IKJOINT_H
#define IKJOINT_H

#include "bonetransform.h"

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>

// Two-bone inverse kinematics: turns the first and second bone so that the end of the second
// reaches for the target bone's origin, bending one way or the other.
class IKJoint : public QObject
{
    Q_OBJECT
    Q_PROPERTY(BoneTransform *first READ first WRITE setFirst NOTIFY firstChanged)
    Q_PROPERTY(BoneTransform *second READ second WRITE setSecond NOTIFY secondChanged)
    Q_PROPERTY(BoneTransform *target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(bool bendPositive READ bendPositive WRITE setBendPositive NOTIFY bendPositiveChanged)
    Q_PROPERTY(double mix READ mix WRITE setMix NOTIFY mixChanged)

public:
    explicit IKJoint(QObject *parent = nullptr);

    BoneTransform *first() const { return m_first; }
    BoneTransform *second() const { return m_second; }
    BoneTransform *target() const { return m_target; }
    bool bendPositive() const { return m_bendPositive; }
    double mix() const { return m_mix; }

    void setFirst(BoneTransform *first);
    void setSecond(BoneTransform *second);
    void setTarget(BoneTransform *target);
    void setBendPositive(bool bendPositive);
    void setMix(double mix);

    // The solved world angle of the first or second bone, 0 for any other bone.
    double getAngle(BoneTransform *bone);

public Q_SLOTS:
    void takeControlOfBones();
    void setUpdateTransforms();

Q_SIGNALS:
    void firstChanged(BoneTransform *first);
    void secondChanged(BoneTransform *second);
    void targetChanged(BoneTransform *target);
    void bendPositiveChanged(bool bendPositive);
    void mixChanged(double mix);

private:
    void solveAngles();

    QPointer<BoneTransform> m_first;
    QPointer<BoneTransform> m_second;
    QPointer<BoneTransform> m_target;
    bool m_bendPositive = true;
    double m_mix = 1;
    bool m_dirty = false;
    double m_firstAngle = 0;
    double m_secondAngle = 0;
};

#endif // IKJOINT_H
