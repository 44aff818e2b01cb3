import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// The particle effect's emitter, gravity and shader inputs from a particle file, its running
// state, duration and the particlesEnabled setting.
Item {
    id: root
    width: 400
    height: 300

    // The game's settings, found through this name by the effect.
    property QtObject settings: QtObject {
        property bool particlesEnabled: true
    }

    Item {
        id: entity
        x: 100
        y: 80
        Particle {
            id: burst
            fileName: Qt.resolvedUrl("data/burst.json")
        }
    }

    Component {
        id: effectComponent
        Particle {}
    }

    TestCase {
        name: "Particle"
        when: windowShown

        function cleanup() {
            root.settings.particlesEnabled = true
            burst.stop()
        }

        // The particle-designer fields mapped onto the emitter and the gravity affector.
        function test_emitterFromFile_data() {
            return [
                { tag: "emit rate: maxParticles / lifespan", object: "__emitter", property: "emitRate", value: 30 },
                { tag: "life span", object: "__emitter", property: "lifeSpan", value: 2000 },
                { tag: "77 ms life span variation", object: "__emitter", property: "lifeSpanVariation", value: 77 },
                { tag: "maximum emitted", object: "__emitter", property: "maximumEmitted", value: 60 },
                { tag: "size", object: "__emitter", property: "size", value: 12 },
                { tag: "size variation", object: "__emitter", property: "sizeVariation", value: 2 },
                { tag: "end size", object: "__emitter", property: "endSize", value: 4 },
                { tag: "area x", object: "__emitter", property: "x", value: -5 },
                { tag: "area y", object: "__emitter", property: "y", value: -7 },
                { tag: "area width", object: "__emitter", property: "width", value: 10 },
                { tag: "area height", object: "__emitter", property: "height", value: 14 },
                { tag: "velocity from movement", object: "__emitter", property: "velocityFromMovement", value: 1 },
                { tag: "speed", object: "velocity", property: "magnitude", value: 80 },
                { tag: "speed variance", object: "velocity", property: "magnitudeVariation", value: 5 },
                { tag: "angle", object: "velocity", property: "angle", value: 45 },
                { tag: "angle variance", object: "velocity", property: "angleVariation", value: 10 },
                { tag: "acceleration of radial 3, tangential 4", object: "acceleration", property: "magnitude", value: 5 },
                { tag: "acceleration variance", object: "acceleration", property: "magnitudeVariation", value: 2 },
                { tag: "acceleration angle atan2(-4, 3)", object: "acceleration", property: "angle", value: -53 },
                { tag: "acceleration angle variance atan2(-2, 0)", object: "acceleration", property: "angleVariation", value: -90 },
                { tag: "gravity on", object: "__gravity", property: "enabled", value: true },
                { tag: "gravity magnitude", object: "__gravity", property: "magnitude", value: 10 },
                { tag: "gravity angle atan2(10, 0)", object: "__gravity", property: "angle", value: 90 },
                { tag: "start colour", object: "__painter", property: "startColor", value: "#ffffffff" },
                { tag: "finish colour", object: "__painter", property: "finishColor", value: "#00ffffff" },
                { tag: "gravity mode", object: "__painter", property: "radiusMode", value: 0 },
            ]
        }

        function test_emitterFromFile(data) {
            var object = data.object === "velocity" ? burst.__emitter.velocity
                       : data.object === "acceleration" ? burst.__emitter.acceleration
                       : burst[data.object]
            if (typeof data.value === "string")
                verify(Qt.colorEqual(object[data.property], data.value), String(object[data.property]))
            else
                fuzzyCompare(object[data.property], data.value, 1e-4)
        }

        function test_texture() {
            compare(burst.textureFileName, Qt.resolvedUrl("data/dot.png"))
        }

        // With no lifespan the variance sets the rate, and without either it is one second.
        function test_rate_data() {
            return [
                { tag: "lifespan 0, variance 0.5", lifespan: 0, variance: 0.5, rate: 120, variation: 500 },
                { tag: "lifespan 0, variance 0", lifespan: 0, variance: 0, rate: 60, variation: 77 },
                { tag: "lifespan 4", lifespan: 4, variance: 1, rate: 15, variation: 1000 },
            ]
        }

        function test_rate(data) {
            var effect = createTemporaryObject(effectComponent, root, {
                maxParticles: 60, particleLifespan: data.lifespan,
                particleLifespanVariance: data.variance })
            fuzzyCompare(effect.__emitter.emitRate, data.rate, 1e-9)
            compare(effect.__emitter.lifeSpanVariation, data.variation)
        }

        function test_running() {
            verify(!burst.__emitter.enabled)
            burst.start()
            verify(burst.__emitter.enabled)
            burst.stop()
            verify(!burst.__emitter.enabled)
        }

        // A duration stops the effect; 0 or less runs until stopped.
        function test_duration_data() {
            return [
                { tag: "0.2 s", duration: 0.2, stops: true },
                { tag: "0", duration: 0, stops: false },
                { tag: "-1", duration: -1, stops: false },
            ]
        }

        function test_duration(data) {
            var effect = createTemporaryObject(effectComponent, root, {
                maxParticles: 10, particleLifespan: 1, duration: data.duration, autoStart: true })
            verify(effect.running)
            verify(effect.__emitter.enabled)
            if (data.stops) {
                tryCompare(effect, "running", false, 20000)
                verify(!effect.__emitter.enabled)
            } else {
                wait(300)
                verify(effect.running)
                verify(effect.__emitter.enabled)
            }
        }

        // With particles switched off an auto-started effect emits nothing until they are on.
        function test_particlesEnabled() {
            root.settings.particlesEnabled = false
            var effect = createTemporaryObject(effectComponent, root, {
                maxParticles: 10, particleLifespan: 1, autoStart: true })
            verify(effect.running)
            verify(!effect.__emitter.enabled)
            root.settings.particlesEnabled = true
            verify(effect.__emitter.enabled)
            root.settings.particlesEnabled = false
            verify(!effect.__emitter.enabled)
        }

        // In the free position type the particle system stays where it was in the scene.
        function test_freePosition() {
            compare(burst.positionType, 0)
            compare(burst.__system.x, -100)
            compare(burst.__system.y, -80)
            entity.x = 150
            compare(burst.__system.x, -150)
            var origin = burst.__system.mapToItem(root, 0, 0)
            compare(origin.x, 0)
            compare(origin.y, 0)
            entity.rotation = 30
            compare(burst.rotation, -30)
            compare(burst.__emitter.velocity.angle, 45 + 30)
            entity.rotation = 0
            entity.x = 100
        }

        // Out-of-range values from a file are clamped with a warning: no unbounded allocation.
        function test_outOfRangeFile() {
            ignoreWarning(/Particle: maxParticles 1000000000 is out of range; using 10000/)
            ignoreWarning(/Particle: particleLifespan -3 is out of range; using 0/)
            ignoreWarning(/Particle: particleLifespanVariance -1 is out of range; using 0/)
            var effect = createTemporaryObject(effectComponent, root, {
                fileName: Qt.resolvedUrl("data/outofrange.json") })
            compare(effect.maxParticles, 1000000000)
            compare(effect.__emitter.maximumEmitted, 10000)
            compare(effect.__emitter.lifeSpan, 0)
            compare(effect.__emitter.lifeSpanVariation, 77)
            compare(effect.__emitter.emitRate, 10000)
        }

        // A tiny lifespan would make the emitter emit without bound every frame.
        function test_emitRateBound() {
            ignoreWarning(/Particle: the emission rate 10000000000 is out of range; using 20000/)
            var effect = createTemporaryObject(effectComponent, root, {
                maxParticles: 10000, particleLifespan: 0.000001, autoStart: true })
            compare(effect.__emitter.emitRate, 20000)
            var started = Date.now()
            wait(200)
            verify(Date.now() - started < 1000, "took " + (Date.now() - started) + " ms")
        }
    }
}
