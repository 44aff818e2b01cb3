/*
 * Keeps the material and filter values of a fixture in m_def and mirrors them onto the library
 * fixtures made from it. A subclass supplies the geometry through createShape; buildShapes checks
 * it and adds a back shape where there is one, and createLibraryFixture hands the result to the
 * body. Material and filter setters change live fixtures in place, whereas new geometry goes
 * through recreateFixture, which replaces them. While the world is locked, fixtures are created
 * only after the step. Pixels become metres through scale().
 */
#include "box2dfixture.h"

#include "box2dbody.h"
#include "box2dcompat_p.h"
#include "box2dworld.h"

#include <QtCore/qdebug.h>
#include <QtQml/qqmlinfo.h>
#include <cmath>

#include <algorithm>
#include <cfloat>
#include <memory>

Box2DFixture::Box2DFixture(QObject *parent)
    : QObject(parent)
{
    // Set once in the shared definition, so the front and the back library fixture both lead back
    // to this object.
    Box2DCompat::setUserData(m_def.userData, this);
    m_def.friction = 0.2f;
    m_def.restitution = 0.0f;
    m_def.density = 0.0f;
}

Box2DFixture::~Box2DFixture()
{
    destroyLibraryFixture();
}

// Pixels per metre: the body's own value once it is known, the default world's before that.
float Box2DFixture::scale() const
{
    if (m_body)
        return m_body->scale();
    return Box2DWorld::defaultWorld()->pixelsPerMeter();
}

b2Vec2 Box2DFixture::toMeters(const QPointF &p) const
{
    const float s = scale();
    // QML's y axis points down and the library's points up, hence the sign. At 32 pixels per metre
    // (64, 32) becomes (2, -1).
    return b2Vec2(float(p.x()) / s, float(-p.y()) / s);
}

float Box2DFixture::density() const
{
    const float s = scale();
    // The definition holds mass per square metre and QML sees mass per square pixel, so the scale
    // counts twice.
    return m_def.density / (s * s);
}

void Box2DFixture::setDensity(float density)
{
    const float s = scale();
    // At 32 pixels per metre a density of 0.5 is stored as 0.5 * 32 * 32 = 512.
    const float value = density * s * s;
    if (m_def.density == value)
        return;
    // A live shape is tested again with the new density, because its mass and inertia grow with
    // it. A refused value leaves both the definition and the library fixtures as they were.
    if (!std::isfinite(value) || value < 0.0f
        || (m_fixture && !fitsLibraryRange(*m_fixture->GetShape(), value))) {
        qWarning() << "Fixture: Invalid density:" << density;
        return;
    }
    m_def.density = value;
    if (m_fixture) {
        forEachLibraryFixture([value](b2Fixture *fixture) { fixture->SetDensity(value); });
        // The library's SetDensity does not touch the body's mass, so the mass must be computed
        // anew afterwards.
        Box2DCompat::resetMassData(m_fixture->GetBody());
    }
    emit densityChanged();
}

void Box2DFixture::setFriction(float friction)
{
    if (m_def.friction == friction)
        return;
    // NaN is equal to nothing, so it passes the comparison above and is stopped here.
    if (!std::isfinite(friction) || friction < 0.0f) {
        qWarning() << "Fixture: Invalid friction:" << friction;
        return;
    }
    m_def.friction = friction;
    forEachLibraryFixture([friction](b2Fixture *fixture) { fixture->SetFriction(friction); });
    emit frictionChanged();
}

void Box2DFixture::setRestitution(float restitution)
{
    if (m_def.restitution == restitution)
        return;
    // Unlike friction, a negative value is accepted; just infinities and NaN are refused.
    if (!std::isfinite(restitution)) {
        qWarning() << "Fixture: Invalid restitution:" << restitution;
        return;
    }
    m_def.restitution = restitution;
    forEachLibraryFixture(
            [restitution](b2Fixture *fixture) { fixture->SetRestitution(restitution); });
    emit restitutionChanged();
}

void Box2DFixture::setSensor(bool sensor)
{
    if (m_def.isSensor == sensor)
        return;
    m_def.isSensor = sensor;
    forEachLibraryFixture([sensor](b2Fixture *fixture) { fixture->SetSensor(sensor); });
    emit sensorChanged();
}

// Applies a change to the front and the back fixture alike, so that both sides of a chain keep the
// same material and filter. It does nothing before creation, when the values wait in m_def.
template<typename Apply>
void Box2DFixture::forEachLibraryFixture(Apply apply) const
{
    if (m_fixture)
        apply(m_fixture);
    if (m_backFixture)
        apply(m_backFixture);
}

// The library takes the filter as a whole, so each setter edits its part of m_def.filter first and
// then sends all of it.
void Box2DFixture::applyFilter()
{
    const b2Filter filter = m_def.filter;
    forEachLibraryFixture([filter](b2Fixture *fixture) { fixture->SetFilterData(filter); });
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

// A mask as QML writes it: a whole number a 16-bit mask holds (-1 and the other negative
// 16-bit values as their bits), or none with a warning.
static bool categoryMask(const QObject *fixture, const char *name, qreal value,
                         Box2DFixture::CategoryFlags *mask)
{
    // Written as a negated condition so that NaN, for which each comparison is false, is refused
    // too. Of the accepted values, -1 becomes 0xFFFF, the same as All, and -32768 becomes 0x8000,
    // the same as Category16.
    if (!(value >= -32768 && value <= 65535 && value == std::floor(value))) {
        qmlWarning(fixture) << name << " ignores " << value
                            << ": it must be a whole number of 16 bits (Category1 to Category16)";
        return false;
    }
    *mask = Box2DFixture::CategoryFlags(int(value) & 0xffff);
    return true;
}

void Box2DFixture::setCategoryNumber(qreal categories)
{
    Box2DFixture::CategoryFlags mask;
    if (categoryMask(this, "categories", categories, &mask))
        setCategories(mask);
}

void Box2DFixture::setCollidesWithNumber(qreal mask)
{
    Box2DFixture::CategoryFlags flags;
    if (categoryMask(this, "collidesWith", mask, &flags))
        setCollidesWith(flags);
}

void Box2DFixture::setGroupIndex(int index)
{
    if (m_def.filter.groupIndex == index)
        return;
    // The library stores the group in 16 signed bits; a larger number would wrap to another group
    // in the cast below.
    if (index < -32768 || index > 32767) {
        qWarning() << "Fixture: Invalid groupIndex:" << index;
        return;
    }
    m_def.filter.groupIndex = int16(index);
    applyFilter();
    emit groupIndexChanged();
}

int Box2DFixture::childIndex(const b2Fixture *fixture, int index) const
{
    // The back shape runs the other way, so its index is mirrored: of 4 children, back child 0 is
    // front child 3. The null test matters because m_backFixture is itself null for two-sided
    // shapes.
    if (fixture && fixture == m_backFixture)
        return fixture->GetShape()->GetChildCount() - 1 - index;
    return index;
}

void Box2DFixture::initialize(Box2DBody *body)
{
    // The body has to be set before the shapes are built, as toMeters takes its scale from it.
    m_body = body;
    const auto shapes = buildShapes();
    if (!shapes.empty())
        createLibraryFixture(shapes);
}

void Box2DFixture::recreateFixture()
{
    // Without a body there is nothing to replace; initialize will build from the values current by
    // then.
    if (!m_body)
        return;
    // Invalid values keep the previous shape in place.
    const auto shapes = buildShapes();
    if (shapes.empty())
        return;
    // Destroying clears m_fixture at once, even if the library call is deferred, and a deferred
    // creation relies on finding it null.
    destroyLibraryFixture();
    createLibraryFixture(shapes);
}

QByteArray Box2DFixture::typeName() const
{
    // The QML name: the class name of the first shape class without its prefix.
    const QByteArray prefix("Box2D");
    // Starts at the object's actual class and climbs, passing over subclasses whose names lack the
    // prefix. Box2DEdge gives "Edge".
    for (const QMetaObject *meta = metaObject(); meta; meta = meta->superClass()) {
        const QByteArray name(meta->className());
        if (name.startsWith(prefix))
            return name.mid(prefix.size());
    }
    return QByteArrayLiteral("Fixture");
}

bool Box2DFixture::fitsLibraryRange(const b2Shape &shape, float density) const
{
    // Past this distance from the body's origin neighbouring single-precision values lie
    // further apart than the library's linear slop, so it can no longer resolve a shape there
    // (its mass and contact code then divides by zero areas and lengths).
    const double limit = double(b2_linearSlop) * double(1 << 23);
    b2Transform identity;
    identity.SetIdentity();
    // Doubles, so that the products below do not overflow before they are compared with the range
    // of a float.
    double reach = 0;
    double area = 0;
    for (int child = 0; child < shape.GetChildCount(); ++child) {
        b2AABB box;
        shape.ComputeAABB(&box, identity, child);
        for (const b2Vec2 &corner : {box.lowerBound, box.upperBound}) {
            if (!Box2DCompat::isFinite(corner))
                return false;
            reach = std::max({reach, std::abs(double(corner.x)), std::abs(double(corner.y))});
        }
        // The bounding box of the largest child stands in for the shape's area.
        area = std::max(area,
                        double(box.upperBound.x - box.lowerBound.x)
                                * double(box.upperBound.y - box.lowerBound.y));
    }
    if (reach > limit)
        return false;
    // The mass and the rotational inertia about the body's origin must stay finite too.
    const double inertia = double(density) * area * 2 * reach * reach;
    return double(density) * area < double(FLT_MAX) && inertia < double(FLT_MAX);
}

std::vector<std::unique_ptr<b2Shape>> Box2DFixture::buildShapes()
{
    std::vector<std::unique_ptr<b2Shape>> shapes;
    std::unique_ptr<b2Shape> front(createShape());
    if (!front)
        return shapes;
    // Tested before the back shape is made, which has the same outline and so needs no test of its
    // own.
    if (!fitsLibraryRange(*front, m_def.density)) {
        qWarning().nospace().noquote()
                << typeName() << ": the shape is too large or too far from its body for the "
                << "physics library; the previous shape is kept";
        return shapes;
    }
    std::unique_ptr<b2Shape> back(createBackShape(*front));
    shapes.push_back(std::move(front));
    if (back)
        shapes.push_back(std::move(back));
    return shapes;
}

void Box2DFixture::createLibraryFixture(const std::vector<std::unique_ptr<b2Shape>> &shapes)
{
    if (!m_body || !m_body->body() || !m_body->world())
        return;
    Box2DWorld *world = m_body->world();
    // The library cannot create fixtures during a step. The shapes passed in die with the caller,
    // so the callback builds its own.
    if (world->isLocked()) {
        // Built again from the current values once the step is over.
        QPointer<Box2DBody> body = m_body;
        world->runUnlocked(this, [this, body] {
            // Several changes in one step queue several callbacks; the first to succeed sets
            // m_fixture and the others then do nothing. A fixture that has moved to another body
            // is skipped as well.
            if (body && m_body == body && !m_fixture) {
                const auto again = buildShapes();
                if (!again.empty())
                    createLibraryFixture(again);
            }
        });
        return;
    }
    // The definition only borrows the shape: CreateFixture clones it, so the caller's shapes may
    // be freed afterwards.
    m_def.shape = shapes.front().get();
    m_fixture = m_body->body()->CreateFixture(&m_def);
    if (shapes.size() > 1) {
        m_def.shape = shapes.back().get();
        m_backFixture = m_body->body()->CreateFixture(&m_def);
    }
    // Leaves no pointer to a shape that the caller is about to free.
    m_def.shape = nullptr;
}

void Box2DFixture::destroyLibraryFixture()
{
    b2Fixture *const fixtures[] = {m_fixture, m_backFixture};
    // Cleared before the library call, which may run later, so that no setter reaches a fixture
    // due for destruction.
    m_fixture = m_backFixture = nullptr;
    const bool attached = m_body && m_body->body() && m_body->world();
    for (b2Fixture *fixture : fixtures) {
        if (!fixture)
            continue;
        // Cuts the link back to this object, which may be gone before the library fixture is.
        Box2DCompat::setUserData(fixture->GetUserData(), nullptr);
        if (!attached)
            continue;
        b2Body *body = m_body->body();
        QPointer<Box2DBody> owner = m_body;
        // The callback captures nothing of this object, since the destructor also comes through
        // here. It compares the body because a library body destroyed in the meantime has taken
        // its fixtures with it.
        m_body->world()->runUnlocked(m_body->world(), [owner, body, fixture] {
            if (owner && owner->body() == body) {
                body->DestroyFixture(fixture);
                Box2DCompat::keepDynamicMass(body);
            }
        });
    }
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
        // An entry that is not a point converts to (0, 0) rather than failing.
        points[i] = toMeters(vertices.at(i).toPointF());
        if (!Box2DCompat::isFinite(points[i])) {
            qWarning().nospace().noquote() << type << ": Invalid vertex: " << vertices.at(i);
            return false;
        }
    }
    for (int i = 1; i < count; ++i) {
        // Squares are compared to spare the root. With a slop of 0.005 and 32 pixels per metre,
        // neighbours up to 0.16 pixels apart are refused. The last and the first point are not
        // compared.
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
        // QPointF compares with a small tolerance, so a tiny difference in rounding does not
        // rebuild the fixture.
        if (a.at(i).toPointF() != b.at(i).toPointF())
            return false;
    }
    return true;
}
