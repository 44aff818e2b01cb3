import QtQuick 2.12
import Orvix 2.0
import "RubeUtils.js" as RubeUtils

// Loads a scene exported by the RUBE physics editor into a physics world and a level
// container: its world settings, bodies with their fixtures, images and revolute joints.
//
// A local or resource file (a path, "file:" or "qrc:" URL) is read through the file utilities
// and built before setupLevelFromJSON() returns; an "http:" or "https:" URL is fetched and
// built when it arrives. The whole scene is checked first: a file that is not JSON, or any
// entry of the wrong shape or type, is reported with the file and the entry, and nothing of it
// is built. levelLoaded() tells the outcome either way.
Item {
    id: parser

    // Where entity types named by a body's "qmlType" custom property are found, and where
    // image files are found. Both default to folders next to the scene file, except that the
    // entity types of a scene from the network are only taken from a folder set here.
    property url entitiesFolder
    property url assetsFolder

    // What the last load built, in file order.
    readonly property var bodies: __bodies
    readonly property var images: __images
    readonly property var joints: __joints

    // The library's own types, resolved once: resolving a URL costs more than creating a fixture.
    readonly property string __bodyUrl: Qt.resolvedUrl("RubeBody.qml")
    readonly property string __imageUrl: Qt.resolvedUrl("RubeImage.qml")
    readonly property string __polygonUrl: Qt.resolvedUrl("RubeFixturePolygon.qml")
    readonly property string __circleUrl: Qt.resolvedUrl("RubeFixtureCircle.qml")
    readonly property string __jointUrl: Qt.resolvedUrl("RubeRevoluteJoint.qml")

    property var __bodies: []
    property var __images: []
    property var __joints: []

    signal levelLoaded(bool success)

    function setupLevelFromJSON(jsonPath, world, levelContainer) {
        var path = String(jsonPath)
        console.log("RubeParser: fetching JSON from", "\"" + path + "\"")
        if (__isRemote(path)) {
            var request = new XMLHttpRequest()
            request.onreadystatechange = function () {
                if (request.readyState !== XMLHttpRequest.DONE)
                    return
                if (request.status !== 200) {
                    console.warn("RubeParser: could not fetch", "\"" + path + "\":",
                                 request.status, request.statusText)
                    levelLoaded(false)
                    return
                }
                __load(path, request.responseText, world, levelContainer)
            }
            request.open("GET", path)
            request.send()
            return
        }
        var text = fileUtils.readFile(path)
        if (text === "") {
            console.warn("RubeParser: could not read", "\"" + path + "\"")
            levelLoaded(false)
            return
        }
        __load(path, text, world, levelContainer)
    }

    function clearLevel() {
        var created = __joints.concat(__images, __bodies)
        for (var i = 0; i < created.length; ++i) {
            if (created[i])
                created[i].destroy()
        }
        __bodies = []
        __images = []
        __joints = []
    }

    function __load(path, text, world, levelContainer) {
        var doc
        try {
            doc = JSON.parse(text)
        } catch (e) {
            console.warn("RubePaser: Error parsing JSON file:", "\"" + path + "\"", e.message,
                         e.name)
            levelLoaded(false)
            return
        }
        var problem = RubeUtils.validateScene(doc)
        if (problem !== "") {
            console.warn("RubeParser: Malformed RUBE file", "\"" + path + "\",", problem
                         + "; nothing of it was loaded")
            levelLoaded(false)
            return
        }
        __setupWorld(doc, world)
        __setupFolders(path)
        var ppm = world.pixelsPerMeter
        var bodies = (doc.body || []).map(function (entry) {
            return __createBody(entry, world, levelContainer, ppm)
        })
        var images = (doc.image || []).map(function (entry) {
            return __createImage(entry, world, levelContainer, bodies, ppm)
        })
        var joints = []
        ;(doc.joint || []).forEach(function (entry) {
            var joint = __createJoint(entry, world, levelContainer, bodies, ppm)
            if (joint)
                joints.push(joint)
        })
        bodies.forEach(function (body) { if (body) body.initialized() })
        images.forEach(function (image) { if (image) image.initialized() })
        joints.forEach(function (joint) { joint.initialized() })
        __bodies = __bodies.concat(bodies.filter(Boolean))
        __images = __images.concat(images.filter(Boolean))
        __joints = __joints.concat(joints)
        levelLoaded(true)
    }

    function __setupWorld(doc, world) {
        if (doc.hasOwnProperty("gravity")) {
            var g = doc.gravity || { x: 0, y: 0 }
            world.gravity = Qt.point(g.x, -g.y)
        }
        if (doc.hasOwnProperty("autoClearForces"))
            world.autoClearForces = doc.autoClearForces
        if (doc.hasOwnProperty("positionIterations"))
            world.positionIterations = doc.positionIterations
        if (doc.hasOwnProperty("velocityIterations"))
            world.velocityIterations = doc.velocityIterations
        if (doc.hasOwnProperty("stepsPerSecond"))
            world.timeStep = doc.stepsPerSecond === 0 ? 1 / 60 : 1 / doc.stepsPerSecond
    }

    function __setupFolders(path) {
        if (String(assetsFolder) === "") {
            assetsFolder = RubeUtils.parentFolder(path)
            console.log("RubeParser: read assetsFolder from jsonPath and set to:", assetsFolder)
        }
        // Entity types are QML code: a scene from the network does not get them from there.
        if (String(entitiesFolder) === "" && !__isRemote(path)) {
            entitiesFolder = String(assetsFolder) + "../qml/entities/"
            console.log("RubeParser: read entitesFolder from jsonPath and set to:",
                        entitiesFolder)
        }
    }

    // The file of an entry's entity: its "qmlType" in the entities folder, else the default.
    function __typeUrl(entry, defaultUrl) {
        var type = RubeUtils.qmlType(entry.customProperties)
        if (type === "")
            return defaultUrl
        if (String(entitiesFolder) === "") {
            console.warn("RubeParser: no entitiesFolder for the type", "\"" + type + "\""
                         + " of a scene from the network; using the default type")
            return defaultUrl
        }
        return String(entitiesFolder) + type + ".qml"
    }

    function __isRemote(path) {
        return /^https?:/i.test(path)
    }

    function __createBody(entry, world, levelContainer, ppm) {
        var url = __typeUrl(entry, __bodyUrl)
        var bodyProperties = RubeUtils.bodyProperties(entry, ppm)
        bodyProperties.world = world
        bodyProperties.objectName = entry.name || "unnamedBody"
        var body = manager.createObject(url, levelContainer, bodyProperties)
        if (!body) {
            console.warn("RubeParser: Could not create entity " + url)
            return null
        }
        body.internalInit(entry, world)
        var fixtures = []
        var creationScale = Box2D.defaultWorld.pixelsPerMeter
        var list = entry.fixture || []
        for (var i = 0; i < list.length; ++i) {
            var fixtureEntry = list[i]
            var fixtureUrl = fixtureEntry.hasOwnProperty("polygon")
                    ? __polygonUrl : fixtureEntry.hasOwnProperty("circle") ? __circleUrl : ""
            if (fixtureUrl === "") {
                console.warn("RubeParser: Invalid fixture type", JSON.stringify(fixtureEntry))
                continue
            }
            var properties = RubeUtils.fixtureProperties(fixtureEntry, ppm, creationScale)
            properties.rubeBody = body
            var fixture = manager.createObject(fixtureUrl, body, properties)
            if (!fixture)
                continue
            body.body.addFixture(fixture)
            fixture.internalInit(fixtureEntry, world)
            fixtures.push(fixture)
        }
        fixtures.forEach(function (fixture) { fixture.initialized() })
        body.fixturesFinished()
        return body
    }

    function __createImage(entry, world, levelContainer, bodies, ppm) {
        var attachedTo = RubeUtils.isNumber(entry.body) && entry.body >= 0
                && entry.body < bodies.length ? bodies[entry.body] : null
        var properties = RubeUtils.imageGeometry(entry, ppm)
        if (entry.hasOwnProperty("angle"))
            properties.rotation = RubeUtils.toDegrees(entry.angle)
        if (entry.hasOwnProperty("file"))
            properties.source = String(assetsFolder) + entry.file
        if (entry.hasOwnProperty("renderOrder") && !attachedTo)
            properties.z = entry.renderOrder
        var image = manager.createObject(__typeUrl(entry, __imageUrl),
                                         attachedTo || levelContainer, properties)
        if (!image)
            return null
        // z only orders siblings: an attached image orders its body.
        if (entry.hasOwnProperty("renderOrder") && attachedTo)
            attachedTo.z = entry.renderOrder
        image.internalInit(entry, world)
        return image
    }

    function __createJoint(entry, world, levelContainer, bodies, ppm) {
        if (entry.type !== "revolute") {
            console.warn("RubeParser: Invalid joint type", JSON.stringify(entry))
            return null
        }
        var bodyA = bodies[entry.bodyA]
        var bodyB = bodies[entry.bodyB]
        if (!bodyA || !bodyB) {
            console.warn("RubeParser: a joint between bodies that could not be created:",
                         JSON.stringify(entry))
            return null
        }
        var joint = manager.createObject(__jointUrl,
                                         levelContainer,
                                         RubeUtils.revoluteJointProperties(entry, ppm,
                                                                           bodyA.body,
                                                                           bodyB.body))
        if (joint)
            joint.internalInit(entry, world)
        return joint
    }

    RubeManager {
        id: manager
    }
}
