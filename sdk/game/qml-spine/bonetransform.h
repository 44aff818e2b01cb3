/*
 * Declares a Qt Quick transform that QML can link into skeletons through parentBone, pointTo and
 * joint. Property writes only mark the cached matrix stale; reading matrix(), or Qt Quick calling
 * applyTo, brings it up to date. Changes travel from bone to bone through transformChanged, while
 * the world getters walk the other way, up the parent chain. Linked bones and joints are held by
 * QPointer and are not owned, so any link can become null when its object is destroyed.
 */
#ifndef BONETRANSFORM_H
#define BONETRANSFORM_H

#include <QtCore/qpoint.h>
#include <QtCore/qpointer.h>
#include <QtGui/qmatrix4x4.h>
#include <QtQuick/qquickitem.h>

class IKJoint;

// A bone of a skeleton converted into QML, used as the transform of the items it carries.
// Positions are relative to the parent bone, angles in degrees; the setup pose (x, y, angle,
// xScale, yScale) is offset by the animated values (dx, dy, dangle, dxScale, dyScale).
class BoneTransform : public QQuickTransform
{
    Q_OBJECT
    Q_PROPERTY(double x READ x WRITE setX NOTIFY xChanged)
    Q_PROPERTY(double y READ y WRITE setY NOTIFY yChanged)
    Q_PROPERTY(double dx READ dx WRITE setDx NOTIFY dxChanged)
    Q_PROPERTY(double dy READ dy WRITE setDy NOTIFY dyChanged)
    Q_PROPERTY(double xScale READ xScale WRITE setXScale NOTIFY xScaleChanged)
    Q_PROPERTY(double yScale READ yScale WRITE setYScale NOTIFY yScaleChanged)
    Q_PROPERTY(double dxScale READ dxScale WRITE setDxScale NOTIFY dxScaleChanged)
    Q_PROPERTY(double dyScale READ dyScale WRITE setDyScale NOTIFY dyScaleChanged)
    Q_PROPERTY(double angle READ angle WRITE setAngle NOTIFY angleChanged)
    Q_PROPERTY(double dangle READ dangle WRITE setDangle NOTIFY dangleChanged)
    Q_PROPERTY(double length READ length WRITE setLength NOTIFY lengthChanged)
    Q_PROPERTY(bool inheritScale READ inheritScale WRITE setInheritScale NOTIFY inheritScaleChanged)
    Q_PROPERTY(bool inheritRotation READ inheritRotation WRITE setInheritRotation NOTIFY
                       inheritRotationChanged)
    Q_PROPERTY(bool reverse READ reverse WRITE setReverse NOTIFY reverseChanged)
    Q_PROPERTY(
            BoneTransform *parentBone READ parentBone WRITE setParentBone NOTIFY parentBoneChanged)
    Q_PROPERTY(BoneTransform *pointTo READ pointTo WRITE setPointTo NOTIFY pointToChanged)
    Q_PROPERTY(IKJoint *joint READ joint WRITE setJoint NOTIFY jointChanged)

public:
    explicit BoneTransform(QObject *parent = nullptr);

    double x() const { return m_x; }
    double y() const { return m_y; }
    double dx() const { return m_dx; }
    double dy() const { return m_dy; }
    double xScale() const { return m_xScale; }
    double yScale() const { return m_yScale; }
    double dxScale() const { return m_dxScale; }
    double dyScale() const { return m_dyScale; }
    double angle() const { return m_angle; }
    double dangle() const { return m_dangle; }
    double length() const { return m_length; }
    bool inheritScale() const { return m_inheritScale; }
    bool inheritRotation() const { return m_inheritRotation; }
    bool reverse() const { return m_reverse; }
    BoneTransform *parentBone() const { return m_parentBone; }
    BoneTransform *pointTo() const { return m_pointTo; }
    // Defined in the source file because IKJoint is only forward declared here, and QPointer needs
    // the complete type to convert to a plain pointer.
    IKJoint *joint() const;

    // Not const, since a stale cache is rebuilt on reading, together with any stale bones it
    // depends on.
    QMatrix4x4 matrix();
    void applyTo(QMatrix4x4 *matrix) const override;

    // Where the bone starts, not where it ends: its own angle, scale and length play no part.
    Q_INVOKABLE QPointF worldPosition();
    Q_INVOKABLE double worldRotation();
    // Writes the result through the pointer, which must not be null; the overload without
    // arguments wraps it for QML.
    void worldRotation(double *rotation);
    // Overwrites both outputs, whatever they held before; neither pointer may be null.
    void worldScale(double *sx, double *sy);
    double worldLength();

public Q_SLOTS:
    void setX(double x);
    void setY(double y);
    void setDx(double dx);
    void setDy(double dy);
    void setXScale(double xScale);
    void setYScale(double yScale);
    void setDxScale(double dxScale);
    void setDyScale(double dyScale);
    void setAngle(double angle);
    void setDangle(double dangle);
    void setLength(double length);
    void setInheritScale(bool inheritScale);
    void setInheritRotation(bool inheritRotation);
    void setReverse(bool reverse);
    void setParentBone(BoneTransform *parentBone);
    void setPointTo(BoneTransform *pointTo);
    void setJoint(IKJoint *joint);

    // Clears only the animated part of the pose.
    void reset();
    // Marks the matrix stale without telling other bones. Use setTransformChanged when followers
    // have to recompute as well.
    void updateTransform();
    void setTransformChanged();
    // Rebuilds at once even if the cache is current; matrix() is the call that skips needless
    // work.
    void updateMatrix();

Q_SIGNALS:
    void xChanged(double x);
    void yChanged(double y);
    void dxChanged(double dx);
    void dyChanged(double dy);
    void xScaleChanged(double xScale);
    void yScaleChanged(double yScale);
    void dxScaleChanged(double dxScale);
    void dyScaleChanged(double dyScale);
    void angleChanged(double angle);
    void dangleChanged(double dangle);
    void lengthChanged(double length);
    void inheritScaleChanged(bool inheritScale);
    void inheritRotationChanged(bool inheritRotation);
    void reverseChanged(bool reverse);
    void parentBoneChanged(BoneTransform *parentBone);
    void pointToChanged(BoneTransform *pointTo);
    void jointChanged(IKJoint *joint);
    // Emitted on every accepted change, even when the matrix is already dirty, because followers
    // may have rebuilt theirs in the meantime.
    void transformChanged();

private:
    // The body sits in the source file, which works because this private template is instantiated
    // only there.
    template<typename T, typename Signal>
    void assign(T &member, T value, Signal signal);
    // Takes the member by reference so one routine can serve both m_parentBone and m_pointTo.
    void followBone(QPointer<BoneTransform> &member, BoneTransform *bone);
    // True when this bone's matrix is computed from the given bone's, itself included.
    bool dependsOn(const BoneTransform *bone) const;
    // Warns and returns true when linking to the bone would make this bone depend on itself.
    bool closesCycle(const char *property, const BoneTransform *bone) const;
    // (x + dx, y + dy) in the parent's coordinates mapped by the parent's matrix.
    QPointF origin();

    // Setup and animated positions are added, as are the angles, while scales are multiplied. The
    // defaults of 0 and 1 are therefore neutral: x 10 with dx 5 places the bone at 15, and xScale
    // 2 with dxScale 1.5 gives 3.
    double m_x = 0, m_y = 0, m_dx = 0, m_dy = 0;
    double m_xScale = 1, m_yScale = 1, m_dxScale = 1, m_dyScale = 1;
    // The length does not enter the matrix; worldLength is what reads it.
    double m_angle = 0, m_dangle = 0, m_length = 0;
    bool m_inheritScale = true, m_inheritRotation = true, m_reverse = false;
    QPointer<BoneTransform> m_parentBone;
    QPointer<BoneTransform> m_pointTo;
    QPointer<IKJoint> m_joint;
    QMatrix4x4 m_matrix;
    // Can start as false because a new QMatrix4x4 is the identity, which is exactly what the
    // default pose yields.
    bool m_dirty = false;
    // World angle in degrees towards m_pointTo, written by updateMatrix and read by worldRotation.
    double m_lastPointToAngle = 0;
};

#endif // BONETRANSFORM_H
