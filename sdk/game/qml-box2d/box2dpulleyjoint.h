/*
 * Declares the pulley joint as a QML type whose properties are held in pixels and read by
 * createJoint when the library joint is built. Every property is stored here, so it can be set and
 * read before any library joint exists. Local anchors and lengths pair their value with a flag
 * that tells an unset value from an explicit zero.
 */
#ifndef BOX2DPULLEYJOINT_H
#define BOX2DPULLEYJOINT_H

#include "box2djoint.h"

#include <QtCore/qpoint.h>

class Box2DPulleyJoint : public Box2DJoint
{
    Q_OBJECT
    Q_PROPERTY(QPointF groundAnchorA READ groundAnchorA WRITE setGroundAnchorA NOTIFY
                       groundAnchorAChanged)
    Q_PROPERTY(QPointF groundAnchorB READ groundAnchorB WRITE setGroundAnchorB NOTIFY
                       groundAnchorBChanged)
    Q_PROPERTY(
            QPointF localAnchorA READ localAnchorA WRITE setLocalAnchorA NOTIFY localAnchorAChanged)
    Q_PROPERTY(
            QPointF localAnchorB READ localAnchorB WRITE setLocalAnchorB NOTIFY localAnchorBChanged)
    Q_PROPERTY(float lengthA READ lengthA WRITE setLengthA NOTIFY lengthAChanged)
    Q_PROPERTY(float lengthB READ lengthB WRITE setLengthB NOTIFY lengthBChanged)
    Q_PROPERTY(float ratio READ ratio WRITE setRatio NOTIFY ratioChanged)
public:
    explicit Box2DPulleyJoint(QObject *parent = nullptr);

    QPointF groundAnchorA() const { return m_groundAnchorA; }
    void setGroundAnchorA(const QPointF &value);
    QPointF groundAnchorB() const { return m_groundAnchorB; }
    void setGroundAnchorB(const QPointF &value);
    QPointF localAnchorA() const { return m_localAnchorA; }
    void setLocalAnchorA(const QPointF &value);
    QPointF localAnchorB() const { return m_localAnchorB; }
    void setLocalAnchorB(const QPointF &value);
    float lengthA() const { return m_lengthA; }
    void setLengthA(float value);
    float lengthB() const { return m_lengthB; }
    void setLengthB(float value);
    float ratio() const { return m_ratio; }
    void setRatio(float value);
    // Reads the live joint and so changes as the bodies move, unlike lengthA, which returns only
    // what was set.
    Q_INVOKABLE float getCurrentLengthA() const;
    Q_INVOKABLE float getCurrentLengthB() const;

Q_SIGNALS:
    void groundAnchorAChanged();
    void groundAnchorBChanged();
    void localAnchorAChanged();
    void localAnchorBChanged();
    void lengthAChanged();
    void lengthBChanged();
    void ratioChanged();

protected:
    // Returns null when either length comes out as zero.
    b2Joint *createJoint() override;

private:
    // The downcast holds because createJoint here builds only pulley joints. Null until there is a
    // joint, so callers must check.
    b2PulleyJoint *libraryJoint() const { return static_cast<b2PulleyJoint *>(joint()); }

    // Ground anchors have no default flag: left alone, they are the point (0, 0).
    QPointF m_groundAnchorA = QPointF();
    QPointF m_groundAnchorB = QPointF();
    QPointF m_localAnchorA = QPointF();
    // True until the setter is first called, even if that call passes the value already stored.
    bool m_localAnchorADefault = true;
    QPointF m_localAnchorB = QPointF();
    bool m_localAnchorBDefault = true;
    float m_lengthA = 0;
    // While true, m_lengthA is ignored at creation and the length is measured between the anchors.
    bool m_lengthADefault = true;
    float m_lengthB = 0;
    bool m_lengthBDefault = true;
    // Never zero, since setRatio refuses it.
    float m_ratio = 1;
};

#endif // BOX2DPULLEYJOINT_H
