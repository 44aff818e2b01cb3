/*
 * Counts the nodes the debug overlay produces for a given drawing flag, and checks how the QML
 * singleton hands out the default world. The table pairs a flag with a node count; the test loads
 * a still scene of two bodies and one joint, calls the paint function directly through a probe and
 * walks the returned tree.
 */
#include "box2ddebugdraw.h"
#include "box2dstatic.h"
#include "box2dworld.h"
#include "physicsscene.h"

#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>
#include <QtQml/qqmlexpression.h>
#include <QtQuick/qsgnode.h>
#include <QtTest/qtest.h>

namespace {
// Runs one drawing pass as the scene graph would.
class DebugDrawProbe : public Box2DDebugDraw
{
public:
    // Passing no old node means nothing is reused, so the caller has to delete the tree it gets.
    QSGNode *draw() { return updatePaintNode(nullptr, nullptr); }
};

// Adds up geometry nodes over the whole tree; grouping nodes count nothing, so a plain root with
// three geometry children gives 0 + 1 + 1 + 1 = 3.
int countNodes(QSGNode *node)
{
    int count = node->type() == QSGNode::GeometryNodeType ? 1 : 0;
    for (QSGNode *child = node->firstChild(); child; child = child->nextSibling())
        count += countNodes(child);
    return count;
}

const QByteArray Scene = R"(
Item {
    World { id: theWorld; objectName: "world"; running: false }
    Item { id: a; x: 10; y: 10; width: 20; height: 20
        Body { id: aBody; world: theWorld; target: a; bodyType: Body.Dynamic
               Box { width: 20; height: 20; density: 1 } } }
    Item { id: b; x: 60; y: 10; width: 20; height: 20
        Body { id: bBody; world: theWorld; target: b; bodyType: Body.Dynamic
               Circle { radius: 10; density: 1 } } }
    DistanceJoint { bodyA: aBody; bodyB: bBody }
})";
} // namespace

class tst_Box2DDebugDraw : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void flagsChooseWhatIsDrawn_data();
    void flagsChooseWhatIsDrawn();
    void singletonExposesTheDefaultWorld();
};

void tst_Box2DDebugDraw::flagsChooseWhatIsDrawn_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("nodes");
    // Shapes: a solid box and a solid circle with its axis line.
    QTest::newRow("shapes") << int(Box2DDebugDraw::Shape) << 3;
    // Joints: the distance joint's segment and its anchor points.
    QTest::newRow("joints") << int(Box2DDebugDraw::Joint) << 2;
    // Centres of mass: two axis lines per body.
    QTest::newRow("centres") << int(Box2DDebugDraw::CenterOfMass) << 4;
    // One outline per fixture, and each of the two bodies has one fixture.
    QTest::newRow("boxes") << int(Box2DDebugDraw::AABB) << 2;
}

void tst_Box2DDebugDraw::flagsChooseWhatIsDrawn()
{
    QFETCH(int, flags);
    QFETCH(int, nodes);
    PhysicsScene s;
    QVERIFY(s.load(Scene));
    DebugDrawProbe probe;
    probe.setWorld(s.world());
    probe.setFlags(Box2DDebugDraw::DebugFlag(flags));
    QScopedPointer<QSGNode> root(probe.draw());
    QVERIFY(root);
    QCOMPARE(countNodes(root.data()), nodes);
    // Without a world the pass yields no tree at all, so this second result needs no deleting.
    probe.setWorld(nullptr);
    QCOMPARE(probe.draw(), nullptr);
}

void tst_Box2DDebugDraw::singletonExposesTheDefaultWorld()
{
    PhysicsScene s;
    QVERIFY(s.load(Scene));
    QQmlExpression e(s.engine()->contextForObject(s.root()), s.root(),
                     "var first = Box2D.defaultWorld; Box2D.defaultWorld = null; "
                     "[first, Box2D.defaultWorld]");
    const QVariantList r = e.evaluate().toList();
    QVERIFY2(!e.hasError(), qPrintable(e.error().toString()));
    QCOMPARE(r.at(0).value<QObject *>(), s.world());
    // Writing null selects the shared empty world, so QML does not read null back.
    QCOMPARE(r.at(1).value<QObject *>(), Box2DWorld::emptyWorld());
    QCOMPARE(Box2DStatic::provider(nullptr, nullptr), Box2DStatic::instance());
}

QTEST_MAIN(tst_Box2DDebugDraw)
#include "tst_box2ddebugdraw.moc"
