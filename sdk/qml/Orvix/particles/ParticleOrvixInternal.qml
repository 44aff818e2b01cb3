import QtQuick 2.12
import QtQuick.Particles 2.0
import Orvix 2.0 as Native
import "ParticleShaders.js" as Shaders

// A particle effect: the particle-designer settings of ParticleBase (set in QML or read from
// a particle file) run on a particle system of its own; a per-particle shader draws colours,
// sizes, spin and, in radius mode, the orbits. It obeys settings.particlesEnabled.
Native.ParticleBase {
    id: effect

    // The item whose movement the effect cancels in the free position type.
    property Item target: parent

    // The live particle count is bounded: a file asking for more is clamped to this.
    readonly property int __maxParticlesLimit: 10000
    readonly property int __maxParticles: __clampedMaxParticles(maxParticles)
    readonly property real __lifespan: __nonNegative(particleLifespan, "particleLifespan")
    readonly property real __lifespanVariance: __nonNegative(particleLifespanVariance,
                                                             "particleLifespanVariance")
    // maxParticles / L: L is the lifespan, else its variance, else one second; an emitter
    // spends time on every particle it emits, so the rate is bounded as well.
    readonly property real __emitRateLimit: 20000
    readonly property real __rateLifespan: __lifespan > 0 ? __lifespan
                                           : __lifespanVariance > 0 ? __lifespanVariance : 1
    readonly property real __emitRate: __clampedEmitRate(__maxParticles / __rateLifespan)
    readonly property bool __particlesEnabled: typeof settings === "undefined" || !settings
                                               || settings.particlesEnabled !== false
    property bool __completed: false
    readonly property bool __freePosition: positionType === 0 && target !== null
                                           && target !== effect
    readonly property alias __system: particleSystem
    readonly property alias __emitter: emitter
    readonly property alias __gravity: gravityAffector
    readonly property alias __painter: painter

    function __clampedMaxParticles(value) {
        if (!(value >= 0)) {
            console.warn("Particle: maxParticles " + value + " is out of range; using 0")
            return 0
        }
        if (value > __maxParticlesLimit) {
            console.warn("Particle: maxParticles " + value + " is out of range; using "
                         + __maxParticlesLimit)
            return __maxParticlesLimit
        }
        return value
    }

    function __clampedEmitRate(rate) {
        if (rate > __emitRateLimit) {
            console.warn("Particle: the emission rate " + rate + " is out of range; using "
                         + __emitRateLimit)
            return __emitRateLimit
        }
        return rate
    }

    function __nonNegative(value, name) {
        if (value >= 0 && isFinite(value))
            return value
        console.warn("Particle: " + name + " " + value + " is out of range; using 0")
        return 0
    }

    // Whole degrees of a direction, from atan2's radians.
    function __wholeDegrees(y, x) {
        var degrees = Math.atan2(y, x) * 180 / Math.PI
        return degrees < 0 ? Math.ceil(degrees) : Math.floor(degrees)
    }

    function __startEmission() {
        emitter.enabled = true
        particleSystem.restart()
        if (duration > 0)
            durationTimer.restart()
    }

    function __stopEmission() {
        emitter.enabled = false
        durationTimer.stop()
    }

    // Stops emission and removes every living particle at once.
    function stopEmitter() {
        __stopEmission()
        particleSystem.reset()
    }

    function __followTarget() {
        if (!__freePosition)
            return
        particleSystem.x = -target.x
        particleSystem.y = -target.y
    }

    onRunningChanged: {
        if (!__completed)
            return
        if (running && __particlesEnabled)
            __startEmission()
        else
            __stopEmission()
    }

    on__ParticlesEnabledChanged: {
        if (!__completed)
            return
        console.debug("Particle: particle changed to", __particlesEnabled)
        if (__particlesEnabled && running)
            __startEmission()
        else
            __stopEmission()
    }

    Component.onCompleted: {
        __completed = true
        __followTarget()
        if (running && __particlesEnabled)
            __startEmission()
        else
            __stopEmission()
    }

    Connections {
        target: effect.__freePosition ? effect.target : null
        function onXChanged() {
            effect.__followTarget()
        }
        function onYChanged() {
            effect.__followTarget()
        }
        function onRotationChanged() {
            effect.rotation = -effect.target.rotation
        }
    }

    Timer {
        id: durationTimer
        interval: Math.max(0, effect.duration * 1000)
        onTriggered: effect.stop()
    }

    ParticleSystem {
        id: particleSystem

        CustomParticle {
            id: painter
            system: particleSystem
            vertexShader: Shaders.vertex
            fragmentShader: Shaders.fragment

            property variant source: ShaderEffectSource {
                sourceItem: effect.textureFileName.toString() !== "" ? textureImage
                                                                     : fallbackTexture
                hideSource: true
            }
            property color startColor: effect.startColor
            property color startColorVariance: effect.startColorVariance
            property color finishColor: effect.finishColor
            property color finishColorVariance: effect.finishColorVariance
            property real finishParticleSizeVariance: effect.finishParticleSizeVariance
            property real radiusMode: effect.emitterType === 1 ? 1 : 0
            property real minRadius: effect.minRadius
            property real minRadiusVariance: effect.minRadiusVariance
            property real maxRadius: effect.maxRadius
            property real maxRadiusVariance: effect.maxRadiusVariance
            property real rotatePerSecond: effect.rotatePerSecond
            property real rotatePerSecondVariance: effect.rotatePerSecondVariance
            property real rotationStart: effect.rotationStart
            property real rotationStartVariance: effect.rotationStartVariance
            property real rotationEnd: effect.rotationEnd
            property real rotationEndVariance: effect.rotationEndVariance
            // In radius mode the orbits start at the item's own rotation.
            property real startAngle: effect.rotation
            property real angleVariance: effect.angleVariance
        }
    }

    Emitter {
        id: emitter
        system: particleSystem
        enabled: false
        x: -effect.sourcePositionVariance.x
        y: -effect.sourcePositionVariance.y
        width: 2 * effect.sourcePositionVariance.x
        height: 2 * effect.sourcePositionVariance.y
        emitRate: effect.__emitRate
        lifeSpan: effect.__lifespan * 1000
        // Every particle needs a life span of its own: it seeds its random values.
        lifeSpanVariation: effect.__lifespanVariance === 0 ? 77 : effect.__lifespanVariance * 1000
        velocity: AngleDirection {
            magnitude: effect.speed
            magnitudeVariation: effect.speedVariance
            angle: !effect.__completed ? 0
                   : effect.angle + (effect.__freePosition ? effect.target.rotation : 0)
            angleVariation: effect.angleVariance
        }
        acceleration: AngleDirection {
            magnitude: Math.sqrt(effect.radialAcceleration * effect.radialAcceleration
                                 + effect.tangentialAcceleration * effect.tangentialAcceleration)
            magnitudeVariation: Math.sqrt(effect.radialAccelVariance * effect.radialAccelVariance
                                          + effect.tangentialAccelVariance
                                          * effect.tangentialAccelVariance)
            angle: effect.__wholeDegrees(-effect.tangentialAcceleration, effect.radialAcceleration)
            angleVariation: effect.__wholeDegrees(-effect.tangentialAccelVariance,
                                                  effect.radialAccelVariance)
        }
        velocityFromMovement: 1
        size: effect.startParticleSize
        sizeVariation: effect.startParticleSizeVariance
        endSize: effect.finishParticleSize
        maximumEmitted: effect.__maxParticles
    }

    Gravity {
        id: gravityAffector
        system: particleSystem
        enabled: effect.emitterType === 0 && (effect.gravity.x !== 0 || effect.gravity.y !== 0)
        magnitude: Math.sqrt(effect.gravity.x * effect.gravity.x
                             + effect.gravity.y * effect.gravity.y)
        angle: effect.__wholeDegrees(-effect.gravity.y, effect.gravity.x)
    }

    Image {
        id: textureImage
        source: effect.textureFileName
        visible: false
    }

    // A soft white dot for effects without a texture file.
    Rectangle {
        id: fallbackTexture
        width: 32
        height: 32
        radius: 16
        visible: false
        color: "white"
    }
}
