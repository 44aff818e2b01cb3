.pragma library
.import "../core/jsonvalues.js" as JsonValues

// Scenes exported by the RUBE physics editor (JSON): the check of a whole file before anything
// is built from it, and the conversions from its physics units (metres, y up, angles in
// radians counter-clockwise) to item units (pixels, y down, degrees clockwise) at a scale of
// ppm pixels per metre.

// The physics library's limits of a polygon.
var minPolygonVertices = 3
var maxPolygonVertices = 8

// An entity type named by a file: a path of plain names below the entities folder, never
// leaving it.
var qmlTypePattern = /^[A-Za-z_][A-Za-z0-9_]*(\/[A-Za-z_][A-Za-z0-9_]*)*$/

var customPropertyKinds = ["string", "int", "float", "bool", "color", "vec2"]

function isNumber(value) {
    return typeof value === "number" && isFinite(value)
}

function isBool(value) {
    return typeof value === "boolean"
}

function isText(value) {
    return typeof value === "string"
}

// RUBE writes the zero vector as the number 0.
function isVector(value) {
    return value === 0 || (value !== null && typeof value === "object" && isNumber(value.x)
                           && isNumber(value.y))
}

// The optional keys of each kind of entry and the kind of value each must hold. A scene is
// checked key by key of its entries, so that the keys an entry leaves out cost nothing: a
// scene of a few thousand bodies is checked in a fraction of the time it takes to build it.
var valueKinds = {
    number: { check: isNumber, what: "a finite number" },
    bool: { check: isBool, what: "true or false" },
    vector: { check: isVector, what: "a vector {x, y} of finite numbers" },
    text: { check: isText, what: "a text" }
}

// Key -> value kind, without a prototype: a key of the file such as "constructor" names
// nothing in it.
function keyKinds(kinds) {
    var table = Object.create(null)
    var names = Object.keys(kinds)
    for (var i = 0; i < names.length; ++i)
        table[names[i]] = valueKinds[kinds[names[i]]]
    return table
}

var worldKeys = keyKinds({ gravity: "vector", autoClearForces: "bool",
                           positionIterations: "number", velocityIterations: "number",
                           stepsPerSecond: "number" })
var bodyKeys = keyKinds({ angle: "number", angularDamping: "number",
                          angularVelocity: "number", gravityScale: "number",
                          linearDamping: "number", type: "number", active: "bool", awake: "bool",
                          bullet: "bool", fixedRotation: "bool", allowSleep: "bool",
                          position: "vector", linearVelocity: "vector", name: "text" })
var fixtureKeys = keyKinds({ density: "number", friction: "number", restitution: "number",
                             "filter-categoryBits": "number", "filter-maskBits": "number",
                             "filter-groupIndex": "number", sensor: "bool" })
var circleKeys = keyKinds({ center: "vector" })
var imageKeys = keyKinds({ body: "number", angle: "number", renderOrder: "number",
                           filter: "number", flip: "bool", file: "text" })
var jointKeys = keyKinds({ anchorA: "vector", anchorB: "vector", lowerLimit: "number",
                           upperLimit: "number", maxMotorTorque: "number",
                           motorSpeed: "number", enableLimit: "bool", enableMotor: "bool",
                           collideConnected: "bool" })

function toPoint(vector, ppm) {
    if (!vector)
        return Qt.point(0, 0)
    return Qt.point(ppm * vector.x, -ppm * vector.y)
}

// Angles and angular speeds turn the same way: counter-clockwise radians to clockwise degrees.
function toDegrees(radians) {
    return -radians * 180 / Math.PI
}

// The parent folder of a path: the text up to and including the last "/" before its end.
function parentFolder(path) {
    var text = String(path)
    var slash = text.lastIndexOf("/", text.length - 2)
    return slash < 0 ? "" : text.substring(0, slash + 1)
}

// The custom property kind of an entry: the one of the known value keys it carries.
function customPropertyKind(entry) {
    for (var i = 0; i < customPropertyKinds.length; ++i) {
        if (entry.hasOwnProperty(customPropertyKinds[i]))
            return customPropertyKinds[i]
    }
    return ""
}

// name → value of a body's custom properties; a "vec2" becomes a point in the file's units.
function customProperties(list) {
    var result = {}
    if (!list)
        return result
    for (var i = 0; i < list.length; ++i) {
        var entry = list[i]
        var kind = customPropertyKind(entry)
        if (kind === "") {
            console.warn("RubeUtils: Invalid type of custom property " + entry.name)
            continue
        }
        var value = entry[kind]
        result[entry.name] = kind === "vec2" ? (value ? Qt.point(value.x, value.y)
                                                      : Qt.point(0, 0))
                                             : value
    }
    return result
}

// The "string" of the custom property "qmlType", or "".
function qmlType(list) {
    if (!list)
        return ""
    for (var i = 0; i < list.length; ++i) {
        if (list[i].name === "qmlType" && typeof list[i].string === "string")
            return list[i].string
    }
    return ""
}

// The properties of a body entity, from a body entry.
function bodyProperties(json, ppm) {
    var p = {}
    if (json.hasOwnProperty("active"))
        p.active = json.active
    if (json.hasOwnProperty("angle"))
        p.rotation = toDegrees(json.angle)
    if (json.hasOwnProperty("angularDamping"))
        p.angularDamping = json.angularDamping
    if (json.hasOwnProperty("angularVelocity"))
        p.angularVelocity = toDegrees(json.angularVelocity)
    if (json.hasOwnProperty("awake"))
        p.sleeping = json.awake
    if (json.hasOwnProperty("type")) {
        if (json.type === 0 || json.type === 1 || json.type === 2)
            p.bodyType = json.type
        else
            console.warn("RubeBody: Invalid body type in RUBE JSON: " + json.type)
    }
    if (json.hasOwnProperty("bullet"))
        p.bullet = json.bullet
    if (json.hasOwnProperty("fixedRotation"))
        p.fixedRotation = json.fixedRotation
    if (json.hasOwnProperty("gravityScale"))
        p.gravityScale = json.gravityScale
    if (json.hasOwnProperty("linearDamping"))
        p.linearDamping = json.linearDamping
    if (json.hasOwnProperty("linearVelocity"))
        p.linearVelocity = toPoint(json.linearVelocity, ppm)
    if (json.hasOwnProperty("position")) {
        var position = toPoint(json.position, ppm)
        p.x = position.x
        p.y = position.y
    }
    if (json.hasOwnProperty("allowSleep"))
        p.sleepingAllowed = json.allowSleep
    if (json.customProperties)
        p.customProperties = customProperties(json.customProperties)
    return p
}

// The properties of a fixture, given when it is created: its shape, material and filter.
// Densities in the file are per square metre, those of the fixtures per square pixel; a
// fixture not yet on a body converts its density with the scale of the default world
// (creationScale), so it is given the file's density at that scale, which is the file's
// density per square metre once it is on its body, whatever the scale of that body's world.
function fixtureProperties(json, ppm, creationScale) {
    var p
    if (json.hasOwnProperty("polygon")) {
        var xs = json.polygon.vertices.x
        var ys = json.polygon.vertices.y
        var vertices = []
        for (var i = 0; i < xs.length; ++i)
            vertices.push(Qt.point(ppm * xs[i], -ppm * ys[i]))
        p = { vertices: vertices }
    } else {
        // A circle: the top-left of its bounding square, and its radius.
        var centre = toPoint(json.circle.center, ppm)
        var radius = ppm * json.circle.radius
        p = { x: centre.x - radius, y: centre.y - radius, radius: radius }
    }
    if (json.hasOwnProperty("density"))
        p.density = json.density / (creationScale * creationScale)
    if (json.hasOwnProperty("filter-categoryBits"))
        p.categories = json["filter-categoryBits"]
    if (json.hasOwnProperty("filter-groupIndex"))
        p.groupIndex = json["filter-groupIndex"]
    if (json.hasOwnProperty("filter-maskBits"))
        p.collidesWith = json["filter-maskBits"]
    if (json.hasOwnProperty("friction"))
        p.friction = json.friction
    if (json.hasOwnProperty("restitution"))
        p.restitution = json.restitution
    if (json.hasOwnProperty("sensor"))
        p.sensor = json.sensor
    return p
}

// The geometry of an image from its four corners (left-bottom, right-bottom, right-top,
// left-top, in metres).
function imageGeometry(json, ppm) {
    var xs = json.corners.x
    var ys = json.corners.y
    var cx = (xs[0] + xs[1] + xs[2] + xs[3]) / 4
    var cy = (ys[0] + ys[1] + ys[2] + ys[3]) / 4
    var width = Math.sqrt(Math.pow(xs[0] - xs[1], 2) + Math.pow(ys[0] - ys[1], 2))
    var height = Math.sqrt(Math.pow(xs[0] - xs[3], 2) + Math.pow(ys[0] - ys[3], 2))
    return { x: ppm * (cx - width / 2), y: -ppm * (cy + height / 2), width: ppm * width,
             height: ppm * height }
}

// The properties of a revolute joint between two bodies. The limits are angles like any other
// (clockwise degrees), and the motor's torque is given back the physics value of the file,
// which the joint divides by the square of the scale.
function revoluteJointProperties(json, ppm, bodyA, bodyB) {
    var p = { bodyA: bodyA, bodyB: bodyB }
    if (json.hasOwnProperty("anchorA"))
        p.localAnchorA = toPoint(json.anchorA, ppm)
    if (json.hasOwnProperty("anchorB"))
        p.localAnchorB = toPoint(json.anchorB, ppm)
    if (json.hasOwnProperty("enableLimit"))
        p.enableLimit = json.enableLimit
    if (json.hasOwnProperty("enableMotor"))
        p.enableMotor = json.enableMotor
    if (json.hasOwnProperty("lowerLimit"))
        p.lowerAngle = toDegrees(json.lowerLimit)
    if (json.hasOwnProperty("upperLimit"))
        p.upperAngle = toDegrees(json.upperLimit)
    if (json.hasOwnProperty("maxMotorTorque"))
        p.maxMotorTorque = json.maxMotorTorque * ppm * ppm
    if (json.hasOwnProperty("motorSpeed"))
        p.motorSpeed = toDegrees(json.motorSpeed)
    if (json.hasOwnProperty("collideConnected"))
        p.collideConnected = json.collideConnected
    return p
}

// The check of a whole scene. Returns "" for a sound scene, else the entry at fault and what
// is wrong with it ("body[2].fixture[0].polygon.vertices: ...").
function validateScene(doc) {
    var problem = null
    function fail(entry, text) {
        if (problem === null)
            problem = entry + ": " + text
        return false
    }
    // Each key of the object that the table names holds a value of its kind. Numbers, the
    // most common kind, are tested inline (see numberArray).
    var numberKind = valueKinds.number
    function keysOfKind(object, table, entry) {
        var keys = Object.keys(object)
        for (var i = 0; i < keys.length; ++i) {
            var kind = table[keys[i]]
            if (kind === undefined)
                continue
            var value = object[keys[i]]
            if (kind === numberKind ? typeof value !== "number" || value - value !== 0
                                    : !kind.check(value))
                return fail(entry + "." + keys[i], "expected " + kind.what)
        }
        return true
    }
    var noEntries = []
    function numberArray(value, minCount, maxCount, entry) {
        if (!Array.isArray(value))
            return fail(entry, "expected an array of numbers")
        if (value.length < minCount || value.length > maxCount)
            return fail(entry, value.length + " values, expected "
                        + (minCount === maxCount ? minCount : minCount + " to " + maxCount))
        // Inline rather than isNumber(): the script engine's calls cost more than the test.
        // A finite number less itself is 0; NaN and the infinities give NaN.
        for (var i = 0; i < value.length; ++i) {
            var number = value[i]
            if (typeof number !== "number" || number - number !== 0)
                return fail(entry + "[" + i + "]", "expected a finite number")
        }
        return true
    }
    function list(object, key, entry) {
        if (!object.hasOwnProperty(key))
            return noEntries
        if (!Array.isArray(object[key])) {
            fail(entry + key, "expected an array")
            return null
        }
        for (var i = 0; i < object[key].length; ++i) {
            if (!JsonValues.isObject(object[key][i])) {
                fail(entry + key + "[" + i + "]", "expected an object")
                return null
            }
        }
        return object[key]
    }
    function integerIndex(value) {
        return isNumber(value) && Math.floor(value) === value
    }

    function checkCustomProperties(body, entry) {
        var entries = list(body, "customProperties", entry + ".")
        if (entries === null)
            return false
        for (var i = 0; i < entries.length; ++i) {
            var item = entries[i]
            var at = entry + ".customProperties[" + i + "]"
            if (typeof item.name !== "string")
                return fail(at + ".name", "expected a text")
            var kind = customPropertyKind(item)
            var value = item[kind]
            var sound = kind === "" || (kind === "string" && typeof value === "string")
                    || ((kind === "int" || kind === "float") && isNumber(value))
                    || (kind === "bool" && typeof value === "boolean")
                    || (kind === "vec2" && isVector(value))
                    || (kind === "color" && Array.isArray(value) && value.every(isNumber))
            if (!sound)
                return fail(at + "." + kind, "a value of the wrong type")
            if (item.name === "qmlType" && kind === "string" && !qmlTypePattern.test(value))
                return fail(at + ".string", "\"" + value
                            + "\" is no entity type name (letters, digits, _ and /)")
        }
        return true
    }

    function checkFixture(fixture, entry) {
        if (!keysOfKind(fixture, fixtureKeys, entry))
            return false
        if (fixture.hasOwnProperty("density") && fixture.density < 0)
            return fail(entry + ".density", "a negative density")
        if (fixture.hasOwnProperty("polygon")) {
            var polygon = fixture.polygon
            if (!JsonValues.isObject(polygon) || !JsonValues.isObject(polygon.vertices))
                return fail(entry + ".polygon.vertices", "expected {x: [...], y: [...]}")
            if (!numberArray(polygon.vertices.x, minPolygonVertices, maxPolygonVertices,
                             entry + ".polygon.vertices.x")
                    || !numberArray(polygon.vertices.y, polygon.vertices.x.length,
                                    polygon.vertices.x.length, entry + ".polygon.vertices.y"))
                return false
        } else if (fixture.hasOwnProperty("circle")) {
            var circle = fixture.circle
            if (!JsonValues.isObject(circle))
                return fail(entry + ".circle", "expected an object")
            if (!keysOfKind(circle, circleKeys, entry + ".circle"))
                return false
            if (!isNumber(circle.radius) || circle.radius <= 0)
                return fail(entry + ".circle.radius", "expected a number above 0")
        }
        return true
    }

    function checkBody(body, entry) {
        if (!keysOfKind(body, bodyKeys, entry) || !checkCustomProperties(body, entry))
            return false
        var fixtures = list(body, "fixture", entry + ".")
        if (fixtures === null)
            return false
        for (var i = 0; i < fixtures.length; ++i) {
            if (!checkFixture(fixtures[i], entry + ".fixture[" + i + "]"))
                return false
        }
        return true
    }

    function checkImage(image, entry) {
        if (!keysOfKind(image, imageKeys, entry) || !checkCustomProperties(image, entry))
            return false
        if (!JsonValues.isObject(image.corners))
            return fail(entry + ".corners", "expected {x: [4 numbers], y: [4 numbers]}")
        return numberArray(image.corners.x, 4, 4, entry + ".corners.x")
                && numberArray(image.corners.y, 4, 4, entry + ".corners.y")
    }

    function checkJoint(joint, entry, bodyCount) {
        if (typeof joint.type !== "string")
            return fail(entry + ".type", "expected a text")
        var ends = ["bodyA", "bodyB"]
        for (var i = 0; i < ends.length; ++i) {
            var index = joint[ends[i]]
            if (!integerIndex(index) || index < 0 || index >= bodyCount)
                return fail(entry + "." + ends[i], "names no body of the file ("
                            + JSON.stringify(index) + ", " + bodyCount + " bodies)")
        }
        return keysOfKind(joint, jointKeys, entry)
    }

    if (!JsonValues.isObject(doc))
        return "the file holds no JSON object"
    if (!keysOfKind(doc, worldKeys, "world"))
        return problem
    if (doc.hasOwnProperty("stepsPerSecond") && doc.stepsPerSecond < 0)
        return "world.stepsPerSecond: a negative rate"
    var kinds = [["body", checkBody], ["image", checkImage], ["joint", checkJoint]]
    var bodyCount = 0
    for (var k = 0; k < kinds.length; ++k) {
        var entries = list(doc, kinds[k][0], "")
        if (entries === null)
            return problem
        if (kinds[k][0] === "body")
            bodyCount = entries.length
        for (var n = 0; n < entries.length; ++n) {
            if (!kinds[k][1](entries[n], kinds[k][0] + "[" + n + "]", bodyCount))
                return problem
        }
    }
    return ""
}
