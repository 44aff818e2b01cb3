/*
 * Declares the gear joint, which ties two other joints together by a ratio. As it relies on their
 * library joints, it has a slot for the creation of each and overrides dependencyGone to let go of
 * them in time.
 */
#ifndef BOX2DGEARJOINT_H
#define BOX2DGEARJOINT_H

#include "box2djoint.h"

#include <QtCore/qpoint.h>

class Box2DGearJoint : public Box2DJoint
{
    Q_OBJECT
    Q_PROPERTY(Box2DJoint *joint1 READ joint1 WRITE setJoint1 NOTIFY joint1Changed)
    Q_PROPERTY(Box2DJoint *joint2 READ joint2 WRITE setJoint2 NOTIFY joint2Changed)
    Q_PROPERTY(float ratio READ ratio WRITE setRatio NOTIFY ratioChanged)
public:
    explicit Box2DGearJoint(QObject *parent = nullptr);

    Box2DJoint *joint1() const { return m_joint1; }
    void setJoint1(Box2DJoint *value);
    Box2DJoint *joint2() const { return m_joint2; }
    void setJoint2(Box2DJoint *value);
    float ratio() const { return m_ratio; }
    void setRatio(float value);

public Q_SLOTS:
    void joint1Created();
    void joint2Created();

Q_SIGNALS:
    void joint1Changed();
    void joint2Changed();
    void ratioChanged();

protected:
    b2Joint *createJoint() override;
    void dependencyGone(Box2DJoint *joint) override;

private:
    bool acceptJoint(const char *name, Box2DJoint *joint) const;
    b2GearJoint *libraryJoint() const { return static_cast<b2GearJoint *>(joint()); }

    // The gear does not own these joints; one deleted elsewhere reads as null, and createJoint
    // then makes no gear.
    QPointer<Box2DJoint> m_joint1;
    QPointer<Box2DJoint> m_joint2;
    float m_ratio = 1;
};

#endif // BOX2DGEARJOINT_H
