/*
 * Describes a rectangular fixture whose geometry can be bound from QML; each change of a value
 * makes the fixture anew from createShape().
 */
#ifndef BOX2DBOX_H
#define BOX2DBOX_H

#include "box2dfixture.h"

// A rectangle in the body item's pixels, turned by rotation degrees about its centre.
class Box2DBox : public Box2DFixture
{
    Q_OBJECT
    Q_PROPERTY(qreal x READ x WRITE setX NOTIFY xChanged)
    Q_PROPERTY(qreal y READ y WRITE setY NOTIFY yChanged)
    Q_PROPERTY(qreal width READ width WRITE setWidth NOTIFY widthChanged)
    Q_PROPERTY(qreal height READ height WRITE setHeight NOTIFY heightChanged)
    Q_PROPERTY(qreal rotation READ rotation WRITE setRotation NOTIFY rotationChanged)
public:
    explicit Box2DBox(QObject *parent = nullptr)
        : Box2DFixture(parent)
    {
    }

    qreal x() const { return m_x; }
    // Setting the value already held does nothing: no new fixture and no signal.
    void setX(qreal x);
    qreal y() const { return m_y; }
    void setY(qreal y);
    qreal width() const { return m_width; }
    void setWidth(qreal width);
    qreal height() const { return m_height; }
    void setHeight(qreal height);
    qreal rotation() const { return m_rotation; }
    void setRotation(qreal rotation);

Q_SIGNALS:
    void xChanged();
    void yChanged();
    void widthChanged();
    void heightChanged();
    void rotationChanged();

protected:
    // Returns a newly allocated shape, or null with a warning when the geometry is not finite.
    b2Shape *createShape() override;

private:
    qreal m_x = 0;
    qreal m_y = 0;
    // Left at zero, a side still gets the smallest half size that createShape() allows.
    qreal m_width = 0;
    qreal m_height = 0;
    qreal m_rotation = 0;
};

#endif // BOX2DBOX_H
