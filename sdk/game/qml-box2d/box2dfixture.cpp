#include "box2dfixture.h"

#include "box2dbody.h"
#include "box2dcompat_p.h"
#include "box2dworld.h"

#include <QtCore/qdebug.h>

#include <memory>

Box2DFixture::Box2DFixture(QObject *parent)
    : QObject(parent)
{
    Box2DCompat::setUserData(m_def.userData, this);
    m_def.friction = 0.2f;
    m_def.restitution = 0.0f;
    m_def.density = 0.0f;
}

Box2DFixture::~Box2DFixture()
{
    destroyLibraryFixture();
}

float Box2DFixture::scale() const
{
    if (m_body)
        return m_body->scale();
    return Box2DWorld::defaultWorld()->pixelsPerMeter();
}

b2Vec2 Box2DFixture::toMeters(const QPointF &p) const
{
    const float s = scale();
    return b2Vec2(float(p.x()) / s, float(-p.y()) / s);
}

float Box2DFixture::density() const
{
    const float s = scale();
    return m_def.density / (s * s);
}

void Box2DFixture::setDensity(float density)
{
    const float s = scale();
    const float value = density * s * s;
    if (m_def.density == value)
        return;
    if (!std::isfinite(value) || value < 0.0f) {
        qWarning() << "Fixture: Invalid density:" << density;
        return;
    }
    m_def.density = value;
    if (m_fixture) {
        m_fixture->SetDensity(value);
        m_fixture->GetBody()->ResetMassData();
    }
    emit densityChanged();
}

void Box2DFixture::setFriction(float friction)
{
    if (m_def.friction == friction)
        return;
    if (!std::isfinite(friction) || friction < 0.0f) {
        qWarning() << "Fixture: Invalid friction:" << friction;
        return;
    }
    m_def.friction = friction;
    if (m_fixture)
        m_fixture->SetFriction(friction);
    emit frictionChanged();
}

void Box2DFixture::setRestitution(float restitution)
{
    if (m_def.restitution == restitution)
        return;
    if (!std::isfinite(restitution)) {
        qWarning() << "Fixture: Invalid restitution:" << restitution;
        return;
    }
    m_def.restitution = restitution;
    if (m_fixture)
        m_fixture->SetRestitution(restitution);
    emit restitutionChanged();
}

void Box2DFixture::setSensor(bool sensor)
{
    if (m_def.isSensor == sensor)
        return;
    m_def.isSensor = sensor;
    if (m_fixture)
        m_fixture->SetSensor(sensor);
    emit sensorChanged();
}

void Box2DFixture::applyFilter()
{
    if (m_fixture)
        m_fixture->SetFilterData(m_def.filter);
}

void Box2DFixture::setCategories(CategoryFlags categories)
{
    if (m_def.filter.categoryBits == uint16(categories))
        return;
    m_def.filter.categoryBits = uint16(categories);
    applyFilter();
    emit categoriesChanged();
}

void Box2DFixture::setCollidesWith(CategoryFlags mask)
{
    if (m_def.filter.maskBits == uint16(mask))
        return;
    m_def.filter.maskBits = uint16(mask);
    applyFilter();
    emit collidesWithChanged();
}

void Box2DFixture::setGroupIndex(int index)
{
    if (m_def.filter.groupIndex == index)
        return;
    if (index < -32768 || index > 32767) {
        qWarning() << "Fixture: Invalid groupIndex:" << index;
        return;
    }
    m_def.filter.groupIndex = int16(index);
    applyFilter();
    emit groupIndexChanged();
}

void Box2DFixture::initialize(Box2DBody *body)
{
    m_body = body;
    std::unique_ptr<b2Shape> shape(createShape());
    if (shape)
        createLibraryFixture(shape.get());
}

void Box2DFixture::recreateFixture()
{
    if (!m_body)
        return;
    // Invalid values keep the previous shape in place.
    std::unique_ptr<b2Shape> shape(createShape());
    if (!shape)
        return;
    destroyLibraryFixture();
    createLibraryFixture(shape.get());
}

void Box2DFixture::createLibraryFixture(b2Shape *shape)
{
    if (!m_body || !m_body->body() || !m_body->world())
        return;
    Box2DWorld *world = m_body->world();
    if (world->isLocked()) {
        // Built again from the current values once the step is over.
        QPointer<Box2DBody> body = m_body;
        world->runUnlocked(this, [this, body] {
            if (body && m_body == body && !m_fixture) {
                std::unique_ptr<b2Shape> again(createShape());
                if (again)
                    createLibraryFixture(again.get());
            }
        });
        return;
    }
    m_def.shape = shape;
    m_fixture = m_body->body()->CreateFixture(&m_def);
    m_def.shape = nullptr;
}

void Box2DFixture::destroyLibraryFixture()
{
    if (!m_fixture)
        return;
    b2Fixture *fixture = m_fixture;
    m_fixture = nullptr;
    Box2DCompat::setUserData(fixture->GetUserData(), nullptr);
    if (!m_body || !m_body->body() || !m_body->world())
        return;
    b2Body *body = m_body->body();
    Box2DWorld *world = m_body->world();
    QPointer<Box2DBody> owner = m_body;
    world->runUnlocked(world, [owner, body, fixture] {
        if (owner && owner->body() == body)
            body->DestroyFixture(fixture);
    });
}

bool Box2DFixture::convertVertices(const char *type, const QVariantList &vertices, int minCount,
                                   int maxCount, QVector<b2Vec2> &points) const
{
    const int count = vertices.size();
    if (count < minCount || count > maxCount) {
        qWarning().nospace().noquote() << type << ": Invalid number of vertices: " << count;
        return false;
    }
    points.resize(count);
    for (int i = 0; i < count; ++i) {
        points[i] = toMeters(vertices.at(i).toPointF());
        if (!Box2DCompat::isFinite(points[i])) {
            qWarning().nospace().noquote() << type << ": Invalid vertex: " << vertices.at(i);
            return false;
        }
    }
    for (int i = 1; i < count; ++i) {
        if (b2DistanceSquared(points[i - 1], points[i]) <= b2_linearSlop * b2_linearSlop) {
            qWarning().nospace().noquote() << type << ": vertices are too close together";
            return false;
        }
    }
    return true;
}

bool Box2DFixture::samePoints(const QVariantList &a, const QVariantList &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (a.at(i).toPointF() != b.at(i).toPointF())
            return false;
    }
    return true;
}
