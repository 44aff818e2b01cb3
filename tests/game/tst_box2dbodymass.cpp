/*
 * Loads one body per table row and checks its mass, whether it has rotational inertia and how it
 * moves. sceneWith() wraps the row's QML in a world that does not run by itself, so nothing moves
 * until the test steps it. massOfBody() applies the row's optional change to the finished body
 * first, then reads the mass and inertia, and only then steps the world and looks at the item that
 * the body moves.
 */
#include "box2dbody.h"
#include "box2dworld.h"
#include "physicsscene.h"

#include <QtQml/qqmlexpression.h>
#include <QtQuick/qquickitem.h>
#include <QtTest/qtest.h>

namespace {
// A 20 x 20 item at (100, 100) with a body; the world pulls down the screen.
QByteArray sceneWith(const QByteArray &body)
{
    // The given text lands inside the Body, so it can set properties as well as add fixtures. The
    // closing braces end the Body, the box item and the root item.
    return "Item { width: 400; height: 400\n"
           " World { id: theWorld; objectName: \"world\"; running: false }\n"
           " Item { id: box; objectName: \"box\"; x: 100; y: 100; width: 20; height: 20\n"
           "  Body { id: body; objectName: \"body\"; world: theWorld; target: box\n   "
            + body + " } } }";
}
} // namespace

// The mass of a body: what its fixtures give, and the unit mass of a dynamic body whose fixtures
// give none.
class tst_Box2DBodyMass : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void massOfBody_data();
    void massOfBody();
};

void tst_Box2DBodyMass::massOfBody_data()
{
    // A row's values must have exactly the types of these columns, hence 1.0f and QByteArray() in
    // the rows.
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("change"); // run once the body exists
    QTest::addColumn<float>("mass");
    QTest::addColumn<bool>("turns"); // has a rotational inertia
    QTest::addColumn<bool>("falls");

    const QByteArray dynamic = "bodyType: Body.Dynamic\n";
    const QByteArray box = "Box { id: shape; width: 20; height: 20 }";
    const QByteArray heavyBox = "Box { id: shape; width: 20; height: 20; density: 1 }";
    QTest::newRow("dynamic, box of density 0")
            << dynamic + box << QByteArray() << 1.0f << false << true;
    QTest::newRow("dynamic, circle of density 0")
            << dynamic + "Circle { radius: 10 }" << QByteArray() << 1.0f << false << true;
    QTest::newRow("dynamic, no fixture") << dynamic << QByteArray() << 1.0f << false << true;
    // A chain has no area and so gives no mass, whatever its density.
    QTest::newRow("dynamic, chain only")
            << dynamic + "Chain { vertices: [Qt.point(0, 20), Qt.point(20, 20)] }" << QByteArray()
            << 1.0f << false << true;
    // No bodyType is given here, so the body starts out static and becomes dynamic with its
    // fixture already in place.
    QTest::newRow("static made dynamic")
            << box << QByteArray("body.bodyType = Body.Dynamic") << 1.0f << false << true;
    QTest::newRow("density back to 0")
            << dynamic + heavyBox << QByteArray("shape.density = 0") << 1.0f << false << true;
    QTest::newRow("fixed rotation switched on")
            << dynamic + box << QByteArray("body.fixedRotation = true") << 1.0f << false << true;
    QTest::newRow("fixed rotation switched off")
            << "fixedRotation: true\n" + dynamic + box << QByteArray("body.fixedRotation = false")
            << 1.0f << false << true;
    QTest::newRow("mass reset") << dynamic + box << QByteArray("body.resetMassData()") << 1.0f
                                << false << true;
    QTest::newRow("fixture rebuilt")
            << dynamic + box << QByteArray("shape.width = 30") << 1.0f << false << true;
    QTest::newRow("fixture added at run time")
            << dynamic
            << QByteArray("body.addFixture(Qt.createQmlObject('import Zento 3.0; Box { width: 4; "
                          "height: 4 }', body))")
            << 1.0f << false << true;
    // 20 x 20 pixels of density 1 per square pixel.
    QTest::newRow("dynamic, box of density 1")
            << dynamic + heavyBox << QByteArray() << 400.0f << true << true;
    // The unit mass that stands in while the density is 0 must go again: the result is 400, not
    // 401.
    QTest::newRow("heavy box made light then heavy")
            << dynamic + heavyBox << QByteArray("shape.density = 0; shape.density = 1") << 400.0f
            << true << true;
    QTest::newRow("kinematic") << "bodyType: Body.Kinematic\n" + box << QByteArray() << 0.0f
                               << false << false;
    QTest::newRow("static") << box << QByteArray() << 0.0f << false << false;
    QTest::newRow("dynamic made static")
            << dynamic + box << QByteArray("body.bodyType = Body.Static") << 0.0f << false << false;
}

void tst_Box2DBodyMass::massOfBody()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, change);
    QFETCH(float, mass);
    QFETCH(bool, turns);
    QFETCH(bool, falls);

    PhysicsScene s;
    QVERIFY(s.load(sceneWith(body)));
    // Positive y points down the screen, so a falling item's y grows.
    s.world()->setGravity(QPointF(0, 10));
    auto *b = qobject_cast<Box2DBody *>(s.find("body"));
    QVERIFY(b && b->body());
    if (!change.isEmpty()) {
        // Evaluated in the body's own QML context, where the ids body and shape can be found.
        QQmlExpression expression(qmlContext(b), b, QString::fromUtf8(change));
        expression.evaluate();
        QVERIFY2(!expression.hasError(), qPrintable(expression.error().toString()));
    }
    // The margin is relative, with a small fixed part so that an expected mass of 0 still has one:
    // about 0.04 for 400 and 0.000001 for 0.
    QVERIFY2(qAbs(b->getMass() - mass) < mass * 1e-4f + 1e-6f,
             qPrintable(QString::number(b->getMass())));
    // The rows say only whether there is inertia, not how much, so its sign is what is compared.
    QCOMPARE(b->getInertia() > 0.0f, turns);
    if (!turns)
        QCOMPARE(b->getInertia(), 0.0f);

    auto *item = qobject_cast<QQuickItem *>(s.find("box"));
    // From rest, half a second at 10 m/s² covers about 1.25 m. At 32 pixels a metre that is some
    // 40 pixels, which takes y from 100 to about 140, clear of the limit of 130.
    s.step(30);
    // Half a second at 10 m/s² is more than a metre: 32 pixels and more.
    QCOMPARE(item->y() > 130, falls);
    // A body that does not fall must not have moved at all, which the limit above would not
    // notice.
    if (!falls)
        QCOMPARE(item->y(), 100.0);
    // Falling, not turning: the unit mass sits at the body's origin.
    QCOMPARE(item->rotation(), 0.0);
    QCOMPARE(item->x(), 100.0);
}

QTEST_MAIN(tst_Box2DBodyMass)
#include "tst_box2dbodymass.moc"
