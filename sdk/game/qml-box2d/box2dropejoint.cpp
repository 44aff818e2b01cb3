/*
 * Limits how far apart two anchors can get, using a Box2D distance joint set up as a rope. Anchors
 * are read only in createJoint, while a new maxLength also goes to a joint that already exists.
 * Both paths divide the length by the scale and pass it through Box2DCompat::setRopeLength.
 */
#include "box2dropejoint.h"

#include "box2dbody.h"
#include "box2dcompat_p.h"
#include "box2dworld.h"

#include <QtCore/qdebug.h>

Box2DRopeJoint::Box2DRopeJoint(QObject *parent)
    : Box2DJoint(RopeJoint, parent)
{
}

void Box2DRopeJoint::setLocalAnchorA(const QPointF &value)
{
    // Cleared before the comparison, so that an explicit (0, 0) is not taken for an unset anchor.
    m_localAnchorADefault = false;
    if (m_localAnchorA == value)
        return;
    if (!acceptFinite("localAnchorA", float(value.x()))
        || !acceptFinite("localAnchorA", float(value.y())))
        return;
    m_localAnchorA = value;
    emit localAnchorAChanged();
}

void Box2DRopeJoint::setLocalAnchorB(const QPointF &value)
{
    m_localAnchorBDefault = false;
    if (m_localAnchorB == value)
        return;
    if (!acceptFinite("localAnchorB", float(value.x()))
        || !acceptFinite("localAnchorB", float(value.y())))
        return;
    m_localAnchorB = value;
    emit localAnchorBChanged();
}

void Box2DRopeJoint::setMaxLength(float value)
{
    if (m_maxLength == value)
        return;
    if (!acceptFinite("maxLength", value))
        return;
    m_maxLength = value;
    // Without a joint nothing is warned about yet; createJoint makes the same check later.
    if (b2DistanceJoint *j = libraryJoint()) {
        warnIfTooShort(value / scale());
        Box2DCompat::setRopeLength(j, value / scale());
    }
    emit maxLengthChanged();
}

b2Joint *Box2DRopeJoint::createJoint()
{
    b2DistanceJointDef def;
    def.localAnchorA = anchorA(m_localAnchorA, m_localAnchorADefault);
    // Needs A's finished anchor, and passes Centre where the hinge-like joints pass Coincident.
    def.localAnchorB = anchorB(def.localAnchorA, m_localAnchorB, m_localAnchorBDefault, Centre);
    const float maxLength = m_maxLength / scale();
    // A maxLength left at its initial 0 is reported here, as 0 is below b2_linearSlop.
    warnIfTooShort(maxLength);
    Box2DCompat::setRopeLength(def, maxLength);
    return Box2DJoint::createJoint(def);
}

void Box2DRopeJoint::warnIfTooShort(float maxLength)
{
    // In metres, like b2_linearSlop. It only warns, and the caller goes on with the length it has.
    if (maxLength < b2_linearSlop)
        qWarning("RopeJoint: maxLength too small");
}
