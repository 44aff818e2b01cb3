import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// Scenes of the RUBE physics editor loaded as a game loads them: the hand-made scene in
// data/rube/scene.json (bodies of every shape, images, a revolute joint with a motor, custom
// properties, a body type from the entities folder), the unit conversions, and broken files
// that must load nothing.
Item {
    id: root
    width: 800
    height: 600

    Component {
        id: levelComponent
        RubeLevel {}
    }

    TestCase {
        name: "RubeParser"
        when: windowShown

        readonly property string sceneUrl: Qt.resolvedUrl("data/rube/scene.json")
        readonly property real ppm: 32
        property string tempFolder: fileUtils.storageLocation(FileUtils.TempLocation)
                                    + "/zento-rube-" + Date.now() + "/rube/"
        property int fileCount: 0

        function degrees(radians) {
            return -radians * 180 / Math.PI
        }

        function near(actual, expected, tolerance, what) {
            verify(Math.abs(actual - expected) <= tolerance,
                   what + ": " + actual + ", expected " + expected + " ± " + tolerance)
        }

        function loadedLevel() {
            var level = createTemporaryObject(levelComponent, root)
            ignoreWarning("RubeUtils: Invalid type of custom property mystery")
            level.load(sceneUrl)
            compare(level.outcomes, [true])
            return level
        }

        // Writes a scene file of its own for a test and loads it.
        function levelFromText(text) {
            var path = tempFolder + "scene" + (++fileCount) + ".json"
            verify(fileUtils.writeFile(path, text), path)
            var level = createTemporaryObject(levelComponent, root)
            level.load(path)
            return level
        }

        function test_sceneContents() {
            var level = loadedLevel()
            compare(level.parser.bodies.map(function (b) { return b.objectName }),
                    ["ground", "ball", "crate", "wheel", "spinner"])
            compare(level.parser.bodies.map(function (b) { return b.body.fixtures.length }),
                    [1, 1, 1, 2, 1])
            compare(level.parser.images.length, 2)
            compare(level.parser.joints.length, 1)
            compare(level.world.gravity, Qt.point(0, 10))
            near(level.world.timeStep, 1 / 60, 1e-6, "time step")
            compare(level.world.velocityIterations, 8)
            compare(level.world.positionIterations, 3)
            for (var i = 0; i < level.parser.bodies.length; ++i) {
                compare(level.parser.bodies[i].parent, level.container)
                compare(level.parser.bodies[i].body.world, level.world)
            }
        }

        function test_bodies() {
            var level = loadedLevel()
            var ground = level.body("ground"), ball = level.body("ball")
            var crate = level.body("crate"), spinner = level.body("spinner")
            compare(ground.bodyType, Body.Static)
            compare(ball.bodyType, Body.Dynamic)
            compare(Qt.point(ground.x, ground.y), Qt.point(0, 0))
            // RUBE (0, 5) and (3, 2) at 32 pixels per metre, y down.
            compare(Qt.point(ball.x, ball.y), Qt.point(0, -160))
            compare(Qt.point(crate.x, crate.y), Qt.point(96, -64))
            near(spinner.rotation, degrees(0.5), 1e-4, "spinner rotation")
            near(spinner.angularVelocity, degrees(1), 1e-3, "spinner angular velocity")
            compare(spinner.gravityScale, 0)
            compare(ball.sleepingAllowed, false)
            compare(ball.entityType, "rubeBody")
        }

        function test_customProperties() {
            var ball = loadedLevel().body("ball")
            var properties = ball.customProperties
            compare(properties.points, 10)
            compare(properties.label, "the ball")
            compare(properties.bounce, 0.25)
            compare(properties.collectable, true)
            compare(properties.spawn, Qt.point(1, 2))
            compare(properties.origin, Qt.point(0, 0))
            compare(properties.tint, [255, 0, 0, 255])
            verify(!properties.hasOwnProperty("mystery"))
        }

        function test_entityTypeFromEntitiesFolder() {
            var level = loadedLevel()
            var crate = level.body("crate")
            // Found next to the scene's folder: data/qml/entities/Crate.qml.
            compare(crate.fromEntitiesFolder, true)
            compare(crate.entityType, "crate")
            compare(String(level.parser.entitiesFolder),
                    sceneUrl.replace("scene.json", "") + "../qml/entities/")
            compare(String(level.parser.assetsFolder), sceneUrl.replace("scene.json", ""))
        }

        function test_fixtures() {
            var level = loadedLevel()
            var ground = level.body("ground").body.fixtures[0]
            compare(ground.vertices, [Qt.point(-320, 16), Qt.point(320, 16), Qt.point(320, -16),
                                      Qt.point(-320, -16)])
            compare(ground.categories, 2)
            near(ground.friction, 0.6, 1e-6, "friction")
            var ball = level.body("ball").body.fixtures[0]
            compare(ball.radius, 16)
            compare(Qt.point(ball.x, ball.y), Qt.point(-16, -16))
            // Densities per square metre become densities per square pixel.
            near(level.body("crate").body.fixtures[0].density, 1 / 1024, 1e-9, "density")
            near(ball.density, 1 / 1024, 1e-9, "density")
            // The mass is the file's: 1 kg per square metre over a 1 m square.
            near(level.body("crate").body.getMass(), 1, 1e-4, "crate mass")
        }

        function test_images() {
            var level = loadedLevel()
            var crate = level.body("crate")
            var crateImage = level.parser.images[0], sky = level.parser.images[1]
            compare(crateImage.objectName, "rubeImage")
            compare(crateImage.parent, crate)
            compare(Qt.rect(crateImage.x, crateImage.y, crateImage.width, crateImage.height),
                    Qt.rect(-16, -16, 32, 32))
            compare(crate.z, 3)
            compare(crateImage.mirror, true)
            compare(crateImage.smooth, false)
            compare(String(crateImage.source), sceneUrl.replace("scene.json", "crate.png"))
            tryCompare(crateImage, "status", Image.Ready)
            // Body index 7 of a file of five bodies: the image belongs to the level.
            compare(sky.parent, level.container)
            compare(Qt.rect(sky.x, sky.y, sky.width, sky.height), Qt.rect(-320, -192, 640, 160))
            compare(sky.z, -1)
            compare(sky.smooth, true)
            // Where it is in the window: the container is at (400, 400).
            var corner = sky.mapToItem(root, 0, 0)
            compare(Qt.point(corner.x, corner.y), Qt.point(80, 208))
        }

        function test_joint() {
            var level = loadedLevel()
            var joint = level.parser.joints[0]
            compare(joint.bodyA, level.body("ground").body)
            compare(joint.bodyB, level.body("wheel").body)
            compare(joint.localAnchorA, Qt.point(-128, -128))
            compare(joint.localAnchorB, Qt.point(0, 0))
            compare(joint.enableMotor, true)
            compare(joint.enableLimit, false)
            compare(joint.collideConnected, false)
            near(joint.motorSpeed, degrees(2), 1e-3, "motor speed")
            near(joint.lowerAngle, degrees(-0.5), 1e-3, "lower angle")
            near(joint.upperAngle, degrees(1), 1e-3, "upper angle")
            near(joint.maxMotorTorque, 1000 * ppm * ppm, 1e-2, "motor torque")
        }

        // The scene as the file says it moves: free fall under the file's gravity, bodies
        // resting on the ground, the spinner turning counter-clockwise at 1 rad/s, the wheel
        // driven by the joint's motor at 2 rad/s counter-clockwise about a fixed axle.
        function test_sceneFalls() {
            var level = loadedLevel()
            var ball = level.body("ball"), crate = level.body("crate")
            var spinner = level.body("spinner"), wheel = level.body("wheel")
            level.steps(30)
            // Semi-implicit Euler: after n steps of dt the fall is g dt² n (n + 1) / 2.
            var fall = 10 / 3600 * 30 * 31 / 2
            near(ball.y, -ppm * (5 - fall), 0.5, "ball after 30 steps")
            compare(ball.x, 0)
            level.steps(30)
            near(spinner.rotation, degrees(0.5) + degrees(1) * 1, 0.5, "spinner after 1 s")
            near(spinner.angularVelocity, degrees(1), 0.01, "spinner angular velocity")
            near(wheel.angularVelocity, degrees(2), 0.5, "wheel angular velocity")
            near(wheel.x, -4 * ppm, 0.5, "wheel x")
            near(wheel.y, -4 * ppm, 0.5, "wheel y")
            level.steps(120)
            // At rest on the ground's top (0.5 m) with the polygon's skin of 0.01 m.
            near(ball.y, -ppm * 1.01, 1, "ball at rest")
            near(crate.y, -ppm * 1.01, 1, "crate at rest")
            near(crate.x, 3 * ppm, 0.5, "crate x")
        }

        function test_contactsReachTheBody() {
            var level = loadedLevel()
            var ball = level.body("ball")
            var spy = createTemporaryObject(spyComponent, root, { target: ball,
                                                                  signalName: "beginContact" })
            level.steps(90)
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], level.body("ground").body.fixtures[0])
        }

        function test_stepsPerSecond_data() {
            return [
                { tag: "0 steps a second", rate: 0, step: 1 / 60 },
                { tag: "30 steps a second", rate: 30, step: 1 / 30 },
            ]
        }

        function test_stepsPerSecond(data) {
            var level = levelFromText(JSON.stringify({ stepsPerSecond: data.rate }))
            compare(level.outcomes, [true])
            near(level.world.timeStep, data.step, 1e-7, "time step")
        }

        function test_unitConversions_data() {
            return [
                { tag: "position (1, 2)", body: { position: { x: 1, y: 2 } },
                  property: "position", expected: Qt.point(32, -64) },
                { tag: "position 0", body: { position: 0 },
                  property: "position", expected: Qt.point(0, 0) },
                { tag: "velocity (1, -1)", body: { linearVelocity: { x: 1, y: -1 } },
                  property: "linearVelocity", expected: Qt.point(32, 32) },
                { tag: "angle π/2", body: { angle: Math.PI / 2 },
                  property: "rotation", expected: -90 },
                { tag: "angular velocity π", body: { angularVelocity: Math.PI },
                  property: "angularVelocity", expected: -180 },
            ]
        }

        function test_unitConversions(data) {
            data.body.type = 2
            var level = levelFromText(JSON.stringify({ body: [data.body] }))
            var body = level.parser.bodies[0]
            var actual = data.property === "position" ? Qt.point(body.x, body.y)
                                                      : body[data.property]
            if (typeof data.expected === "number")
                near(actual, data.expected, 1e-3, data.property)
            else
                compare(actual, data.expected)
        }

        function test_densityAtOtherScales() {
            var path = tempFolder + "density.json"
            fileUtils.writeFile(path, JSON.stringify({ body: [{ type: 2, fixture: [{
                density: 1, circle: { center: 0, radius: 1 } }] }] }))
            // The first world is the default world, at 32 pixels per metre; the level's is
            // another one, at 10.
            var first = createTemporaryObject(levelComponent, root)
            var level = createTemporaryObject(levelComponent, root)
            compare(Box2D.defaultWorld, first.world)
            level.world.pixelsPerMeter = 10
            level.load(path)
            var fixture = level.parser.bodies[0].body.fixtures[0]
            compare(fixture.radius, 10)
            near(fixture.density, 1 / 100, 1e-9, "density")
            near(level.parser.bodies[0].body.getMass(), Math.PI, 1e-3, "mass")
        }

        function test_missingEntityType() {
            var path = tempFolder + "missingtype.json"
            fileUtils.writeFile(path, JSON.stringify({ body: [
                { name: "first", type: 2 },
                { name: "ghost", customProperties: [{ name: "qmlType", string: "Ghost" }] },
                { name: "last", type: 0 }] }))
            var level = createTemporaryObject(levelComponent, root)
            level.parser.entitiesFolder = Qt.resolvedUrl("data/qml/entities/")
            ignoreWarning(new RegExp("RubeManager: Component for .*Ghost\\.qml.* is not ready"))
            ignoreWarning(new RegExp("RubeManager: errorString: .*Ghost\\.qml"))
            ignoreWarning(new RegExp("RubeParser: Could not create entity .*Ghost\\.qml"))
            level.load(path)
            compare(level.outcomes, [true])
            compare(level.parser.bodies.map(function (b) { return b.objectName }),
                    ["first", "last"])
        }

        function test_clearLevel() {
            var level = loadedLevel()
            verify(level.container.children.length > 0)
            level.parser.clearLevel()
            tryCompare(level.container.children, "length", 0)
            compare(level.parser.bodies.length, 0)
            // The world goes on stepping without them.
            level.steps(2)
        }

        function test_unreadableFile() {
            var level = createTemporaryObject(levelComponent, root)
            ignoreWarning(new RegExp("RubeParser: could not read .*missing\\.json"))
            level.load(tempFolder + "missing.json")
            compare(level.outcomes, [false])
        }

        function polygon(count) {
            var xs = [], ys = []
            for (var i = 0; i < count; ++i) {
                xs.push(Math.cos(2 * Math.PI * i / count))
                ys.push(Math.sin(2 * Math.PI * i / count))
            }
            return { x: xs, y: ys }
        }

        // Each file has a sound body first: nothing of a broken file is built.
        function test_malformed_data() {
            var sound = { name: "sound", type: 2, fixture: [{ density: 1, circle: {
                center: 0, radius: 1 } }] }
            function scene(body) { return JSON.stringify({ body: [sound, body] }) }
            return [
                { tag: "not JSON", text: "{ \"body\": [", entry: "JSON.parse: Parse error" },
                { tag: "an array for a file", text: "[]", entry: "no JSON object" },
                { tag: "bodies not an array", text: "{ \"body\": { \"name\": \"x\" } }",
                  entry: "body: expected an array" },
                { tag: "a body of the wrong type", text: "{ \"body\": [ 3 ] }",
                  entry: "body\\[0\\]: expected an object" },
                { tag: "fixtures not an array", text: scene({ fixture: 3 }),
                  entry: "body\\[1\\]\\.fixture: expected an array" },
                { tag: "a position of text", text: scene({ position: "here" }),
                  entry: "body\\[1\\]\\.position: expected a vector" },
                { tag: "NaN", text: scene({ angle: "NaN" }),
                  entry: "body\\[1\\]\\.angle: expected a finite number" },
                // The JSON reader refuses a number out of range.
                { tag: "an infinite number", text: "{ \"body\": [ { \"angle\": 1e999 } ] }",
                  entry: "JSON.parse: Parse error" },
                { tag: "a vector with NaN", text: scene({ linearVelocity: { x: "NaN", y: 0 } }),
                  entry: "body\\[1\\]\\.linearVelocity" },
                { tag: "a polygon of 1 vertex", text: scene({ fixture: [{ polygon: {
                      vertices: polygon(1) } }] }),
                  entry: "body\\[1\\]\\.fixture\\[0\\]\\.polygon\\.vertices\\.x: 1 values, "
                         + "expected 3 to 8" },
                { tag: "a polygon of 10,000 vertices", text: scene({ fixture: [{ polygon: {
                      vertices: polygon(10000) } }] }),
                  entry: "polygon\\.vertices\\.x: 10000 values, expected 3 to 8" },
                { tag: "vertex lists of two lengths", text: scene({ fixture: [{ polygon: {
                      vertices: { x: [0, 1, 1], y: [0, 0] } } }] }),
                  entry: "polygon\\.vertices\\.y: 2 values, expected 3" },
                { tag: "a polygon without vertices", text: scene({ fixture: [{ polygon: {} }] }),
                  entry: "polygon\\.vertices: expected" },
                { tag: "a circle without a radius", text: scene({ fixture: [{ circle: {
                      center: 0 } }] }),
                  entry: "fixture\\[0\\]\\.circle\\.radius: expected a number above 0" },
                { tag: "a negative density", text: scene({ fixture: [{ density: -1, circle: {
                      radius: 1 } }] }),
                  entry: "fixture\\[0\\]\\.density: a negative density" },
                { tag: "a custom property of the wrong type", text: scene({ customProperties: [
                      { name: "points", int: "ten" }] }),
                  entry: "customProperties\\[0\\]\\.int: a value of the wrong type" },
                { tag: "an entity type outside the entities folder", text: scene({
                      customProperties: [{ name: "qmlType", string: "../../elsewhere/Evil" }] }),
                  entry: "customProperties\\[0\\]\\.string: \"../../elsewhere/Evil\" is no entity "
                         + "type name" },
                { tag: "a joint naming a missing body", text: JSON.stringify({ body: [sound,
                      sound], joint: [{ type: "revolute", bodyA: 0, bodyB: 5 }] }),
                  entry: "joint\\[0\\]\\.bodyB: names no body of the file \\(5, 2 bodies\\)" },
                { tag: "a joint without bodies", text: JSON.stringify({ body: [sound],
                      joint: [{ type: "revolute" }] }),
                  entry: "joint\\[0\\]\\.bodyA: names no body" },
                { tag: "an image without corners", text: JSON.stringify({ body: [sound],
                      image: [{ body: 0, file: "a.png" }] }),
                  entry: "image\\[0\\]\\.corners: expected" },
                { tag: "a negative step rate", text: JSON.stringify({ body: [sound],
                      stepsPerSecond: -1 }),
                  entry: "world\\.stepsPerSecond: a negative rate" },
            ]
        }

        function test_malformed(data) {
            ignoreWarning(new RegExp("(RubeParser: Malformed RUBE file|RubePaser: Error parsing)"
                                     + ".*scene\\d+\\.json.*" + data.entry))
            var level = levelFromText(data.text)
            compare(level.outcomes, [false])
            compare(level.parser.bodies.length, 0)
            compare(level.container.children.length, 0)
            compare(level.world.gravity, Qt.point(0, 0))
        }
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }
}
