#ifndef BOX2DFIXTURE_H
#define BOX2DFIXTURE_H

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qvariant.h>
#include <QtCore/qvector.h>

#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "box2dbody.h"
class Box2DWorld;

// Shape and material of a body; contacts are reported on it.
class Box2DFixture : public QObject
{
    Q_OBJECT
    Q_PROPERTY(float density READ density WRITE setDensity NOTIFY densityChanged)
    Q_PROPERTY(float friction READ friction WRITE setFriction NOTIFY frictionChanged)
    Q_PROPERTY(float restitution READ restitution WRITE setRestitution NOTIFY restitutionChanged)
    Q_PROPERTY(bool sensor READ isSensor WRITE setSensor NOTIFY sensorChanged)
    // Numbers in QML, so that a value no 16-bit mask holds reaches the fixture and is refused
    // with a warning.
    Q_PROPERTY(
            qreal categories READ categoryNumber WRITE setCategoryNumber NOTIFY categoriesChanged)
    Q_PROPERTY(qreal collidesWith READ collidesWithNumber WRITE setCollidesWithNumber NOTIFY
                       collidesWithChanged)
    Q_PROPERTY(int groupIndex READ groupIndex WRITE setGroupIndex NOTIFY groupIndexChanged)
public:
    enum CategoryFlag {
        Category1 = 0x0001,
        Category2 = 0x0002,
        Category3 = 0x0004,
        Category4 = 0x0008,
        Category5 = 0x0010,
        Category6 = 0x0020,
        Category7 = 0x0040,
        Category8 = 0x0080,
        Category9 = 0x0100,
        Category10 = 0x0200,
        Category11 = 0x0400,
        Category12 = 0x0800,
        Category13 = 0x1000,
        Category14 = 0x2000,
        Category15 = 0x4000,
        Category16 = 0x8000,
        All = 0xFFFF,
        None = 0x0000
    };
    Q_DECLARE_FLAGS(CategoryFlags, CategoryFlag)
    Q_FLAG(CategoryFlags)

    explicit Box2DFixture(QObject *parent = nullptr);
    ~Box2DFixture() override;

    float density() const;
    void setDensity(float density);
    float friction() const { return m_def.friction; }
    void setFriction(float friction);
    float restitution() const { return m_def.restitution; }
    void setRestitution(float restitution);
    bool isSensor() const { return m_def.isSensor; }
    void setSensor(bool sensor);
    CategoryFlags categories() const { return CategoryFlags(m_def.filter.categoryBits); }
    void setCategories(CategoryFlags categories);
    CategoryFlags collidesWith() const { return CategoryFlags(m_def.filter.maskBits); }
    void setCollidesWith(CategoryFlags mask);
    qreal categoryNumber() const { return m_def.filter.categoryBits; }
    void setCategoryNumber(qreal categories);
    qreal collidesWithNumber() const { return m_def.filter.maskBits; }
    void setCollidesWithNumber(qreal mask);
    int groupIndex() const { return m_def.filter.groupIndex; }
    void setGroupIndex(int index);

    Q_INVOKABLE Box2DBody *getBody() const { return m_body; }

    // Used by the body.
    void initialize(Box2DBody *body);
    void recreateFixture();
    void nullifyFixture() { m_fixture = m_backFixture = nullptr; }
    b2Fixture *fixture() const { return m_fixture; }
    // The library fixture of the shape's back side, for shapes the library collides on one side
    // only (chains); null for the others.
    b2Fixture *backFixture() const { return m_backFixture; }
    // The index of a library fixture's child counted along the fixture's own vertices.
    int childIndex(const b2Fixture *fixture, int index) const;

Q_SIGNALS:
    void densityChanged();
    void frictionChanged();
    void restitutionChanged();
    void sensorChanged();
    void categoriesChanged();
    void collidesWithChanged();
    void groupIndexChanged();
    void beginContact(Box2DFixture *other, QPointF contactNormal);
    void endContact(Box2DFixture *other);
    void contactChanged(Box2DFixture *other);

protected:
    // A new shape in physics units, or null (after a warning) when the values cannot make one.
    virtual b2Shape *createShape() = 0;
    // The same outline wound the other way round, for a shape whose children collide on one
    // side only; its child k is child (count - 1 - k) of the front. Null for two-sided shapes.
    virtual b2Shape *createBackShape(const b2Shape &front) const
    {
        Q_UNUSED(front);
        return nullptr;
    }
    float scale() const;
    b2Vec2 toMeters(const QPointF &point) const;
    // Points of a vertex list in physics units; false (with a warning naming the type) when the
    // count is outside [minCount, maxCount], a point is not finite, or consecutive points are
    // closer than the library accepts.
    bool convertVertices(const char *type, const QVariantList &vertices, int minCount, int maxCount,
                         QVector<b2Vec2> &points) const;
    static bool samePoints(const QVariantList &a, const QVariantList &b);

private:
    // The front shape and, where there is one, the back shape; empty when the values make no
    // shape the library can hold.
    std::vector<std::unique_ptr<b2Shape>> buildShapes();
    bool fitsLibraryRange(const b2Shape &shape, float density) const;
    QByteArray typeName() const;
    void createLibraryFixture(const std::vector<std::unique_ptr<b2Shape>> &shapes);
    void destroyLibraryFixture();
    void applyFilter();
    template<typename Apply>
    void forEachLibraryFixture(Apply apply) const;

    b2Fixture *m_fixture = nullptr;
    b2Fixture *m_backFixture = nullptr;
    b2FixtureDef m_def;
    QPointer<Box2DBody> m_body;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Box2DFixture::CategoryFlags)

#endif // BOX2DFIXTURE_H
