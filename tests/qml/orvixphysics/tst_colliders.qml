import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// The physics world of the game components and the colliders that give entities their bodies.
Item {
    id: root
    width: 400
    height: 300

    Component {
        id: worldComponent
        Item {
            anchors.fill: parent
            property alias world: physicsWorld
            PhysicsWorld {
                id: physicsWorld
                running: false
            }
        }
    }

    Component {
        id: gameComponent
        Item {
            id: game
            anchors.fill: parent
            property alias world: physicsWorld
            property alias crate: crate
            property alias ball: ball
            property alias floor: floor
            property alias wedge: wedge

            PhysicsWorld {
                id: physicsWorld
                running: false
                gravity: Qt.point(0, 10)
            }

            EntityBase {
                id: crate
                entityType: "crate"
                x: 40
                y: 20
                width: 20
                height: 10
                BoxCollider {
                    density: 1
                    friction: 0.4
                    categories: 4
                }
            }

            EntityBase {
                id: ball
                entityType: "ball"
                x: 150
                y: 20
                width: 20
                height: 20
                CircleCollider {
                    radius: 10
                    collisionTestingOnlyMode: true
                }
            }

            EntityBase {
                id: wedge
                entityType: "wedge"
                x: 250
                y: 20
                PolygonCollider {
                    vertices: [Qt.point(0, 0), Qt.point(20, 0), Qt.point(0, 20)]
                }
            }

            EntityBase {
                id: floor
                entityType: "floor"
                x: 0
                y: 200
                width: 400
                height: 20
                BoxCollider {
                    bodyType: Body.Static
                }
            }

            function steps(count) {
                for (var i = 0; i < count; ++i)
                    physicsWorld.step(1 / 60)
            }
        }
    }

    // The first game a developer writes: a box with a collider of default density over a
    // static ground.
    Component {
        id: smallestGameComponent
        Item {
            anchors.fill: parent
            property alias box: box
            property alias world: physicsWorld

            PhysicsWorld {
                id: physicsWorld
                running: false
                gravity: Qt.point(0, 10)
            }
            EntityBase {
                entityType: "ground"
                y: 260
                width: 400
                height: 40
                BoxCollider { bodyType: Body.Static }
            }
            EntityBase {
                id: box
                entityType: "box"
                x: 100
                y: 20
                width: 32
                height: 32
                BoxCollider {}
            }
        }
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        name: "Colliders"
        when: windowShown

        function test_worldDefaults() {
            var world = createTemporaryObject(worldComponent, root).world
            compare(world.gravity, Qt.point(0, 0))
            compare(world.updatesPerSecondForPhysics, 30)
            fuzzyCompare(world.timeStep, 1 / 30, 1e-7)
            compare(world.z, 1)
            compare(Qt.size(world.width, world.height), Qt.size(400, 300))
            compare(world.debugDraw.world, world)
            compare(world.debugDraw.opacity, 0.5)
            compare(world.debugDrawVisible, system.debugBuild)
            world.debugDrawVisible = true
            verify(world.debugDraw.visible)
        }

        function test_stepsPerSecond_data() {
            return [
                { tag: "60", rate: 60, step: 1 / 60 },
                { tag: "0 steps 60 times a second", rate: 0, step: 1 / 60 },
                { tag: "negative", rate: -5, step: 1 / 60 },
            ]
        }

        function test_stepsPerSecond(data) {
            var world = createTemporaryObject(worldComponent, root).world
            world.updatesPerSecondForPhysics = data.rate
            fuzzyCompare(world.timeStep, data.step, 1e-7)
        }

        function test_colliderNames() {
            var game = createTemporaryObject(gameComponent, root)
            var box = game.crate.getComponent("boxCollider")
            var circle = game.ball.getComponent("circleCollider")
            var polygon = game.wedge.getComponent("PolygonCollider")
            verify(box && circle && polygon)
            compare([box.colliderType, circle.colliderType, polygon.colliderType],
                    ["box", "circle", "polygon"])
            compare(box.body.target, game.crate)
            compare(box.body.world, game.world)
            compare(box.bodyType, Body.Dynamic)
        }

        function test_geometry() {
            var game = createTemporaryObject(gameComponent, root)
            var box = game.crate.getComponent("boxCollider")
            compare(Qt.size(box.width, box.height), Qt.size(20, 10))
            compare(Qt.rect(box.fixture.x, box.fixture.y, box.fixture.width, box.fixture.height),
                    Qt.rect(0, 0, 20, 10))
            box.x = 5
            compare(box.fixture.x, 5)
            compare(box.fixture.friction, box.friction)
            fuzzyCompare(box.fixture.density, 1, 1e-6)
            compare(box.fixture.categories, 4)
            var circle = game.ball.getComponent("circleCollider")
            compare(circle.fixture.radius, 10)
            var polygon = game.wedge.getComponent("PolygonCollider")
            compare(polygon.fixture.vertices, [Qt.point(0, 0), Qt.point(20, 0), Qt.point(0, 20)])
        }

        function test_collisionTestingOnlyMode() {
            var game = createTemporaryObject(gameComponent, root)
            var circle = game.ball.getComponent("circleCollider")
            verify(circle.fixture.sensor)
            verify(!circle.sleepingAllowed)
            var box = game.crate.getComponent("boxCollider")
            verify(!box.fixture.sensor)
            verify(box.sleepingAllowed)
            // The item drives a testing-only body: it does not fall.
            game.steps(30)
            compare(game.ball.y, 20)
        }

        function test_fallsAndCollides() {
            var game = createTemporaryObject(gameComponent, root)
            var box = game.crate.getComponent("boxCollider")
            var contacts = createTemporaryObject(spyComponent, root, { target: box.fixture,
                                                                       signalName: "beginContact" })
            game.steps(30)
            verify(game.crate.y > 25, game.crate.y)
            game.steps(120)
            // Resting on the floor, seen in the window.
            var topLeft = game.crate.mapToItem(root, 0, 0)
            verify(Math.abs(topLeft.y + 10 - 200) < 1.5, topLeft.y)
            fuzzyCompare(topLeft.x, 40, 0.01)
            compare(contacts.count, 1)
            compare(contacts.signalArguments[0][0], game.floor.getComponent("boxCollider").fixture)
        }

        function test_defaultDensityFallsAndRests() {
            var game = createTemporaryObject(smallestGameComponent, root)
            var collider = game.box.getComponent("boxCollider")
            compare(collider.body.getMass(), 1)
            compare(collider.body.getInertia(), 0)
            for (var i = 0; i < 30; ++i)
                game.world.step(1 / 60)
            verify(game.box.y > 40, game.box.y)
            for (i = 0; i < 180; ++i)
                game.world.step(1 / 60)
            // On the ground, upright, where it was dropped, seen in the window.
            var topLeft = game.box.mapToItem(root, 0, 0)
            verify(Math.abs(topLeft.y + 32 - 260) < 1.5, topLeft.y)
            fuzzyCompare(topLeft.x, 100, 0.01)
            compare(game.box.rotation, 0)
            verify(!collider.body.awake)
        }

        function test_collidersFollowTheEntity() {
            var game = createTemporaryObject(gameComponent, root)
            var box = game.crate.getComponent("boxCollider")
            game.crate.collidersActive = false
            verify(!box.body.active)
            game.steps(30)
            compare(game.crate.y, 20)
            game.crate.collidersActive = true
            verify(box.body.active)
            box.active = false
            verify(!box.body.active)
            box.active = true
            game.steps(30)
            verify(game.crate.y > 25)
        }

        function test_impulse() {
            var game = createTemporaryObject(gameComponent, root)
            var box = game.crate.getComponent("boxCollider")
            game.world.gravity = Qt.point(0, 0)
            box.applyLinearImpulse(Qt.point(box.body.getMass() * 64, 0),
                                   box.body.getWorldCenter())
            fuzzyCompare(box.linearVelocity.x, 64, 0.01)
            game.steps(60)
            fuzzyCompare(game.crate.x, 40 + 64, 0.5)
        }
    }
}
