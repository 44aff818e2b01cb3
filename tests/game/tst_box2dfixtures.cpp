/*
 * Checks how fixtures declared in QML turn into library shapes: which geometry is accepted, what
 * units it gets and what later changes do. The tests wrap a piece of QML in a scene whose world
 * does not run by itself, load it, look up objects by objectName and compare the library fixture
 * behind them. Where motion matters, the test advances the world by a fixed number of steps and
 * looks at where the item came to rest.
 */
#include "box2dbody.h"
#include "box2dbox.h"
#include "box2dfixture.h"
#include "box2dworld.h"
#include "physicsscene.h"

#include <QtCore/qregularexpression.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlexpression.h>
#include <QtQuick/qquickitem.h>
#include <QtTest/qtest.h>

namespace {
// Puts the fixture text into a dynamic body on a 20 pixel item at (100, 100). The fixture needs an
// objectName of its own if find() is to return it.
QByteArray bodyWith(const QByteArray &fixture)
{
    return "Item { width: 400; height: 400\n"
           " World { id: theWorld; objectName: \"world\"; running: false }\n"
           " Item { id: box; objectName: \"box\"; x: 100; y: 100; width: 20; height: 20\n"
           "  Body { objectName: \"body\"; world: theWorld; target: box; bodyType: Body.Dynamic\n"
           "   "
            + fixture + " } } }";
}
} // namespace

class tst_Box2DFixtures : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void shapes_data();
    void shapes();
    void boxOfWidthZero();
    void circleIsCentred();
    void boxChangeKeepsMaterial();
    void invalidChangeKeepsPreviousShape();
    void addFixtureAtRunTime();
    void chainCollidesFromBothSides_data();
    void chainCollidesFromBothSides();
    void chainReportsItsOwnChildIndex();
    void maskWrittenFromQml_data();
    void maskWrittenFromQml();
};

void Box2DFixturesShapeRow(const char *name, const QByteArray &fixture, int childCount,
                           const char *warning)
{
    // The text must become a QByteArray here: QtTest would store a plain const char * as a
    // QString, which does not match the column type.
    QTest::newRow(name) << fixture << childCount << QByteArray(warning);
}

void tst_Box2DFixtures::shapes_data()
{
    QTest::addColumn<QByteArray>("fixture");
    QTest::addColumn<int>("childCount"); // 0: no library fixture
    QTest::addColumn<QByteArray>("warning");
    const auto row = Box2DFixturesShapeRow;
    row("polygon 2", "Polygon { vertices: [Qt.point(0,0), Qt.point(10,0)] }", 0,
        "Polygon: Invalid number of vertices: 2");
    row("polygon 3", "Polygon { vertices: [Qt.point(0,0), Qt.point(10,0), Qt.point(0,10)] }", 1,
        "");
    row("polygon 8",
        "Polygon { vertices: [0,1,2,3,4,5,6,7].map(function(i) { return Qt.point("
        "10 + 10 * Math.cos(i * Math.PI / 4), 10 + 10 * Math.sin(i * Math.PI / 4)) }) }",
        1, "");
    // Nine points 0.6 radians apart end at 4.8, short of a full turn of about 6.28, so the points
    // are distinct and only their number is at fault.
    row("polygon 9",
        "Polygon { vertices: [0,1,2,3,4,5,6,7,8].map(function(i) { return Qt.point("
        "10 + 10 * Math.cos(i * 0.6), 10 + 10 * Math.sin(i * 0.6)) }) }",
        0, "Polygon: Invalid number of vertices: 9");
    row("polygon collinear",
        "Polygon { vertices: [Qt.point(0,0), Qt.point(10,0), Qt.point(20,0)] }", 0,
        "Polygon: vertices do not enclose an area");
    row("polygon almost collinear",
        "Polygon { vertices: [Qt.point(0,0), Qt.point(10,0.0001), Qt.point(20,0)] }", 0,
        "Polygon: vertices do not enclose an area");
    row("polygon close points",
        "Polygon { vertices: [Qt.point(0,0), Qt.point(0.1,0), Qt.point(0,10)] }", 0,
        "Polygon: vertices are too close together");
    // The last point is 0.05 pixels from the first, about 0.0016 m at 32 pixels per metre; a
    // triangle remains once they are joined. The 0.1 pixels of the row above, about 0.0031 m, are
    // refused instead.
    row("polygon duplicate first and last",
        "Polygon { vertices: [Qt.point(0,0), Qt.point(10,0), "
        "Qt.point(0,10), Qt.point(0,0.05)] }",
        1, ""); // the library welds the last point into the first
    row("chain 1", "Chain { vertices: [Qt.point(0,0)] }", 0,
        "Chain: Invalid number of vertices: 1");
    // An open chain of n points has n - 1 segments, each a child of the shape.
    row("chain 2", "Chain { vertices: [Qt.point(0,0), Qt.point(10,0)] }", 1, "");
    row("chain ghosts",
        "Chain { vertices: [Qt.point(0,0), Qt.point(10,0), Qt.point(20,5)]; "
        "prevVertex: Qt.point(-10,-5); nextVertex: Qt.point(30,5) }",
        2, "");
    row("loop 2", "Chain { loop: true; vertices: [Qt.point(0,0), Qt.point(10,0)] }", 0,
        "Chain: Invalid number of vertices: 2");
    // Closing the loop adds a segment from the last point back to the first: three points, three
    // children.
    row("loop 3", "Chain { loop: true; vertices: [Qt.point(0,0), Qt.point(10,0), Qt.point(0,10)] }",
        3, "");
    row("chain close points", "Chain { vertices: [Qt.point(0,0), Qt.point(0,0.1)] }", 0,
        "Chain: vertices are too close together");
    row("edge", "Edge { vertices: [Qt.point(0,0), Qt.point(10,0)] }", 1, "");
    row("edge 3", "Edge { vertices: [Qt.point(0,0), Qt.point(10,0), Qt.point(20,0)] }", 0,
        "Edge: Invalid number of vertices: 3");
    row("edge close points", "Edge { vertices: [Qt.point(0,0), Qt.point(0.1,0)] }", 0,
        "Edge: vertices are too close together");
    row("circle", "Circle { radius: 10 }", 1, "");
    row("circle negative", "Circle { radius: -3 }", 0, "Circle: Invalid geometry");
    // NaN compares false with every number, so a test for values below zero alone would let it
    // through.
    row("box nan", "Box { width: NaN; height: 10 }", 0, "Box: Invalid geometry");
}

// A refused shape leaves the QML object alive without a library fixture; an accepted one must have
// the expected number of children.
void tst_Box2DFixtures::shapes()
{
    QFETCH(QByteArray, fixture);
    QFETCH(int, childCount);
    QFETCH(QByteArray, warning);
    PhysicsScene s;
    // Must come before load(), since the warning appears while the scene is built. The test also
    // fails if the announced message never arrives. Escaping makes the text match literally,
    // wherever it stands in the message.
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(warning)));
    QByteArray named = fixture;
    // Names the fixture by inserting after its first brace: 'Circle { radius: 10 }' becomes
    // 'Circle { objectName: "shape"; radius: 10 }'.
    named.insert(named.indexOf('{') + 1, " objectName: \"shape\";");
    QVERIFY(s.load(bodyWith(named)));
    auto *f = qobject_cast<Box2DFixture *>(s.find("shape"));
    QVERIFY(f);
    if (childCount == 0) {
        QVERIFY(!f->fixture());
    } else {
        QVERIFY(f->fixture());
        QCOMPARE(f->fixture()->GetShape()->GetChildCount(), childCount);
    }
    s.step(5);
}

void tst_Box2DFixtures::boxOfWidthZero()
{
    PhysicsScene s;
    QVERIFY(s.load(bodyWith("Box { objectName: \"shape\"; width: 0; height: 10 }")));
    auto *f = qobject_cast<Box2DFixture *>(s.find("shape"));
    auto *shape = static_cast<b2PolygonShape *>(f->fixture()->GetShape());
    // Vertices 0 and 1 are the ends of a horizontal side. A width of 0 becomes 0.01 m, which is
    // 0.32 pixels, so the polygon still has an area.
    QVERIFY(qAbs(shape->m_vertices[1].x - shape->m_vertices[0].x - 0.01f) < 1e-6f);
}

void tst_Box2DFixtures::circleIsCentred()
{
    PhysicsScene s;
    QVERIFY(s.load(bodyWith("Circle { objectName: \"shape\"; radius: 10 }")));
    auto *shape = static_cast<b2CircleShape *>(
            qobject_cast<Box2DFixture *>(s.find("shape"))->fixture()->GetShape());
    // The circle's bounding square starts at the body's origin, so the centre is (10, 10) in
    // pixels. Divided by 32 and with y turned upwards this is (0.3125, -0.3125).
    QCOMPARE(shape->m_p, b2Vec2(10.0f / 32, -10.0f / 32));
    QCOMPARE(shape->m_radius, 10.0f / 32);
}

void tst_Box2DFixtures::boxChangeKeepsMaterial()
{
    PhysicsScene s;
    QVERIFY(s.load(bodyWith("Box { objectName: \"shape\"; width: 20; height: 20; density: 2; "
                            "friction: 0.5; restitution: 0.25; categories: Fixture.Category3 }")));
    auto *box = qobject_cast<Box2DBox *>(s.find("shape"));
    box->setWidth(40);
    QVERIFY(box->fixture());
    // The library fixture now has the new shape: 40 pixels wide.
    b2AABB bounds;
    b2Transform identity;
    identity.SetIdentity();
    box->fixture()->GetShape()->ComputeAABB(&bounds, identity, 0);
    // ComputeAABB() widens a polygon by its skin radius on both sides, hence 40 / 32 = 1.25 m plus
    // twice b2_polygonRadius.
    QVERIFY(qAbs(bounds.upperBound.x - bounds.lowerBound.x - (40.0f / 32 + 2 * b2_polygonRadius))
            < 1e-5f);
    QCOMPARE(box->fixture()->GetFriction(), 0.5f);
    QCOMPARE(box->fixture()->GetRestitution(), 0.25f);
    // Density is per square pixel in QML and per square metre in the library: 2 * 32 * 32 = 2048.
    QCOMPARE(box->fixture()->GetDensity(), 2.0f * 32 * 32);
    QCOMPARE(box->fixture()->GetFilterData().categoryBits, uint16(4));
    auto *body = qobject_cast<Box2DBody *>(s.find("body"));
    // The fixture must be the only one in the body's list; a left-over old shape would add mass
    // and contacts.
    QCOMPARE(body->body()->GetFixtureList(), box->fixture());
    QVERIFY(!box->fixture()->GetNext());
    QVERIFY(qAbs(body->getMass() - 2 * 40 * 20) < 0.1f);
}

void tst_Box2DFixtures::invalidChangeKeepsPreviousShape()
{
    PhysicsScene s;
    QVERIFY(s.load(bodyWith("Polygon { objectName: \"shape\"; vertices: [Qt.point(0,0), "
                            "Qt.point(10,0), Qt.point(0,10)] }")));
    auto *f = qobject_cast<Box2DFixture *>(s.find("shape"));
    QVERIFY(f->fixture());
    QTest::ignoreMessage(QtWarningMsg, "Polygon: vertices do not enclose an area");
    // All three points lie on the diagonal, so this list is refused and the triangle from loading
    // stays in use.
    f->setProperty("vertices", QVariantList {QPointF(0, 0), QPointF(5, 5), QPointF(10, 10)});
    QVERIFY(f->fixture());
    QCOMPARE(f->fixture()->GetShape()->GetType(), b2Shape::e_polygon);
    QCOMPARE(static_cast<b2PolygonShape *>(f->fixture()->GetShape())->m_count, 3);
}

void tst_Box2DFixtures::addFixtureAtRunTime()
{
    PhysicsScene s;
    QVERIFY(s.load(bodyWith("Box { width: 20; height: 20 }")));
    auto *body = qobject_cast<Box2DBody *>(s.find("body"));
    // An object made with new gets no QML completion call, so the library fixture has to exist by
    // the time addFixture() returns. Despite its name the variable holds a box of 4 by 4 pixels.
    auto *circle = new Box2DBox(body);
    circle->setWidth(4);
    circle->setHeight(4);
    body->addFixture(circle);
    QVERIFY(circle->fixture());
    QCOMPARE(circle->getBody(), body);
    // Deleting the QML-side object must also remove its library fixture, leaving the one declared
    // in the scene as the last in the list.
    delete circle;
    QVERIFY(!body->body()->GetFixtureList()->GetNext());
}

void tst_Box2DFixtures::chainCollidesFromBothSides_data()
{
    QTest::addColumn<QByteArray>("chain");
    QTest::addColumn<double>("boxY");
    QTest::addColumn<double>("gravityY");
    QTest::addColumn<double>("restY"); // where the 20-pixel box must come to rest
    const QByteArray rightwards = "Chain { vertices: [Qt.point(0,200), Qt.point(200,200), "
                                  "Qt.point(400,200)] }";
    const QByteArray leftwards = "Chain { vertices: [Qt.point(400,200), Qt.point(200,200), "
                                 "Qt.point(0,200)] }";
    // A square ring from (100, 100) to (300, 300), clockwise and anticlockwise on the screen.
    const QByteArray clockwise = "Chain { loop: true; vertices: [Qt.point(100,100), "
                                 "Qt.point(300,100), Qt.point(300,300), Qt.point(100,300)] }";
    const QByteArray anticlockwise = "Chain { loop: true; vertices: [Qt.point(100,100), "
                                     "Qt.point(100,300), Qt.point(300,300), Qt.point(300,100)] }";
    // The box's y is its top edge. Landing on a line at 200 from above leaves it at 200 - 20 =
    // 180; negative gravity pulls it up from 260 until its top meets the line at 200.
    QTest::newRow("drawn rightwards, from above") << rightwards << 120.0 << 10.0 << 180.0;
    QTest::newRow("drawn rightwards, from below") << rightwards << 260.0 << -10.0 << 200.0;
    QTest::newRow("drawn leftwards, from above") << leftwards << 120.0 << 10.0 << 180.0;
    QTest::newRow("drawn leftwards, from below") << leftwards << 260.0 << -10.0 << 200.0;
    // The ring's upper side is at 100 and its lower one at 300: from outside the box stops at 100
    // - 20 = 80, from inside at 300 - 20 = 280. The direction in which the points run must not
    // matter.
    QTest::newRow("clockwise ring, from outside") << clockwise << 20.0 << 10.0 << 80.0;
    QTest::newRow("clockwise ring, from inside") << clockwise << 150.0 << 10.0 << 280.0;
    QTest::newRow("anticlockwise ring, from outside") << anticlockwise << 20.0 << 10.0 << 80.0;
    QTest::newRow("anticlockwise ring, from inside") << anticlockwise << 150.0 << 10.0 << 280.0;
}

void tst_Box2DFixtures::chainCollidesFromBothSides()
{
    QFETCH(QByteArray, chain);
    QFETCH(double, boxY);
    QFETCH(double, gravityY);
    QFETCH(double, restY);
    PhysicsScene s;
    QVERIFY(s.load("Item { width: 400; height: 400\n"
                   " World { id: theWorld; objectName: \"world\"; running: false; "
                   "gravity: Qt.point(0, "
                   + QByteArray::number(gravityY)
                   + ") }\n"
                     " Body { world: theWorld; "
                   + chain
                   + " }\n"
                     " Item { id: box; objectName: \"box\"; x: 190; y: "
                   + QByteArray::number(boxY)
                   + "; width: 20; height: 20\n"
                     "  Body { world: theWorld; target: box; bodyType: Body.Dynamic\n"
                     "   Box { width: 20; height: 20; density: 1 } } } }"));
    s.step(120);
    auto *box = qobject_cast<QQuickItem *>(s.find("box"));
    QVERIFY(box);
    // The tolerance leaves room for the small gap or overlap the solver allows at rest. The open
    // chains have a point right under the box at x = 200, and the check on x shows that it does
    // not push the box aside.
    QVERIFY2(qAbs(box->y() - restY) < 1.5, qPrintable(QString::number(box->y())));
    QVERIFY(qAbs(box->x() - 190) < 1.5);
}

void tst_Box2DFixtures::chainReportsItsOwnChildIndex()
{
    // A box landing from above on the third segment of a chain drawn rightwards: the side facing
    // it is the library's back side, yet the contact names the segment by the chain's numbering.
    PhysicsScene s;
    // The segments are 0 from x 0 to 100, 1 to 180, 2 to 300 and 3 to 400. The box covers 190 to
    // 210, wholly inside segment 2; counted from the other end this would be 1, so a reversed
    // numbering would show. The chain may be either side of the contact, hence the choice between
    // childIndexA and childIndexB.
    QVERIFY(s.load("Item { width: 400; height: 400\n"
                   " World { id: theWorld; objectName: \"world\"; running: false\n"
                   "  property var segments: []\n"
                   "  onPreSolve: segments.push(contact.fixtureA === chain "
                   "? contact.childIndexA : contact.childIndexB) }\n"
                   " Body { world: theWorld; Chain { id: chain; vertices: [Qt.point(0,200), "
                   "Qt.point(100,200), Qt.point(180,200), Qt.point(300,200), Qt.point(400,200)] "
                   "} }\n"
                   " Item { id: box; x: 190; y: 120; width: 20; height: 20\n"
                   "  Body { world: theWorld; target: box; bodyType: Body.Dynamic\n"
                   "   Box { width: 20; height: 20; density: 1 } } } }"));
    s.step(60);
    const QVariantList segments = s.world()->property("segments").toList();
    QVERIFY(!segments.isEmpty());
    for (const QVariant &segment : segments)
        QCOMPARE(segment.toInt(), 2);
}

QTEST_MAIN(tst_Box2DFixtures)
// A mask written from QML is a whole number of 16 bits; any other value is refused with a
// warning and the fixture keeps its mask.
void tst_Box2DFixtures::maskWrittenFromQml_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("bits"); // -1: refused
    const QStringList properties = {QStringLiteral("categories"), QStringLiteral("collidesWith")};
    for (const QString &property : properties) {
        const QByteArray p = property.toLatin1();
        // Category2 is bit value 2 and Category5 is 16, together 0x12.
        QTest::newRow(p + " = Category2 | Category5") << property
                                                      << "Fixture.Category2 | "
                                                         "Fixture.Category5"
                                                      << 0x12;
        // -1 has all bits set and is stored as the low 16 of them, so it reads back as 65535.
        QTest::newRow(p + " = -1 (all)") << property << "-1" << 0xffff;
        QTest::newRow(p + " = Infinity") << property << "Infinity" << -1;
        QTest::newRow(p + " = NaN") << property << "NaN" << -1;
        QTest::newRow(p + " = -1e30") << property << "-1e30" << -1;
        QTest::newRow(p + " = 2^31") << property << "2147483648" << -1;
        QTest::newRow(p + " = 0.5") << property << "0.5" << -1;
    }
}

void tst_Box2DFixtures::maskWrittenFromQml()
{
    QFETCH(QString, property);
    QFETCH(QString, value);
    QFETCH(int, bits);
    PhysicsScene s;
    QVERIFY(s.load(bodyWith("Box { objectName: \"shape\"; width: 20; height: 20; "
                            "categories: Fixture.Category3; collidesWith: Fixture.Category4 }")));
    auto *box = qobject_cast<Box2DFixture *>(s.find("shape"));
    QVERIFY(box && box->fixture());
    const bool categories = property == QLatin1String("categories");
    // Category3 and Category4 are 4 and 8, the values set by the scene, so a refused write can be
    // told from one that reset the mask.
    const uint16 before = categories ? 4 : 8;
    if (bits < 0)
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(property + QStringLiteral(" ignores .*16 bits")));
    QQmlExpression write(qmlContext(box), box, property + QStringLiteral(" = ") + value);
    write.evaluate();
    // A refusal is a warning, not a script error, so evaluation succeeds in either case.
    QVERIFY2(!write.hasError(), qPrintable(write.error().toString()));
    const b2Filter filter = box->fixture()->GetFilterData();
    QCOMPARE(categories ? filter.categoryBits : filter.maskBits, bits < 0 ? before : uint16(bits));
    QCOMPARE(box->property(property.toLatin1()).toInt(), bits < 0 ? int(before) : bits);
}

#include "tst_box2dfixtures.moc"
