/*
 * Declares the rope joint as a QML type with two anchors and a greatest length, all in pixels. The
 * library object behind it is a b2DistanceJoint, so code that works on it must use that type.
 */
#ifndef BOX2DROPEJOINT_H
#define BOX2DROPEJOINT_H

#include "box2djoint.h"

#include <QtCore/qpoint.h>

class Box2DRopeJoint : public Box2DJoint
{
    Q_OBJECT
    Q_PROPERTY(
            QPointF localAnchorA READ localAnchorA WRITE setLocalAnchorA NOTIFY localAnchorAChanged)
    Q_PROPERTY(
            QPointF localAnchorB READ localAnchorB WRITE setLocalAnchorB NOTIFY localAnchorBChanged)
    Q_PROPERTY(float maxLength READ maxLength WRITE setMaxLength NOTIFY maxLengthChanged)
public:
    explicit Box2DRopeJoint(QObject *parent = nullptr);

    QPointF localAnchorA() const { return m_localAnchorA; }
    void setLocalAnchorA(const QPointF &value);
    QPointF localAnchorB() const { return m_localAnchorB; }
    void setLocalAnchorB(const QPointF &value);
    float maxLength() const { return m_maxLength; }
    void setMaxLength(float value);

Q_SIGNALS:
    void localAnchorAChanged();
    void localAnchorBChanged();
    void maxLengthChanged();

protected:
    b2Joint *createJoint() override;

private:
    // The downcast holds because createJoint here builds only distance joints; null while there is
    // none.
    b2DistanceJoint *libraryJoint() const { return static_cast<b2DistanceJoint *>(joint()); }
    // Expects the length already divided by the scale.
    static void warnIfTooShort(float maxLength);

    QPointF m_localAnchorA = QPointF();
    // Turns false at the first assignment, whatever the value, and never goes back.
    bool m_localAnchorADefault = true;
    QPointF m_localAnchorB = QPointF();
    bool m_localAnchorBDefault = true;
    // In pixels. Has no default flag, so a rope needs it set to have a useful length.
    float m_maxLength = 0;
};

#endif // BOX2DROPEJOINT_H
