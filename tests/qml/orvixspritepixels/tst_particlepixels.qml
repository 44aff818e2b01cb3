import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// A particle burst as drawn: particles appear once it runs, fade out after it stops, and
// vanish at once when the emitter is stopped.
Item {
    id: root
    width: 200
    height: 200

    Rectangle {
        anchors.fill: parent
        color: "black"
    }

    Particle {
        id: burst
        x: 100
        y: 100
        maxParticles: 40
        particleLifespan: 0.3
        startParticleSize: 16
        finishParticleSize: 16
        startColor: "white"
        finishColor: "white"
        speed: 40
        angleVariance: 180
        sourcePositionVariance: Qt.point(10, 10)
        textureFileName: Qt.resolvedUrl("../orvixsprites/data/dot.png")
    }

    // One still particle, white at half alpha on black.
    Particle {
        id: single
        x: 30
        y: 30
        maxParticles: 1
        particleLifespan: 5
        startParticleSize: 16
        finishParticleSize: 16
        startColor: "#80ffffff"
        finishColor: "#80ffffff"
        textureFileName: Qt.resolvedUrl("../orvixsprites/data/dot.png")
    }

    TestCase {
        name: "ParticlePixels"
        when: windowShown

        // The number of lit pixels around the emitter.
        function litPixels() {
            var image = grabImage(root)
            var lit = 0
            for (var y = 40; y < 160; y += 2) {
                for (var x = 40; x < 160; x += 2) {
                    var p = image.pixel(x, y)
                    if (p.r + p.g + p.b > 0.6)
                        ++lit
                }
            }
            return lit
        }

        function test_burstThenFade() {
            compare(litPixels(), 0)
            burst.start()
            tryVerify(function () { return litPixels() > 10 }, 20000, "lit " + litPixels())
            burst.stop()
            // Living particles finish their lives: lifespan plus its 77 ms variation.
            verify(litPixels() > 0)
            tryVerify(function () { return litPixels() === 0 }, 20000)
        }

        // The colour's alpha is applied once: half alpha over black gives half brightness.
        function test_colour() {
            single.start()
            tryVerify(function () { return grabImage(root).pixel(30, 30).r > 0.1 }, 20000)
            var p = grabImage(root).pixel(30, 30)
            verify(Math.abs(p.r - 0.5) < 0.08 && Math.abs(p.b - 0.5) < 0.08, String(p))
            single.stopEmitter()
        }

        function test_stopEmitterClearsAtOnce() {
            burst.start()
            tryVerify(function () { return litPixels() > 10 }, 20000)
            burst.stopEmitter()
            verify(!burst.__emitter.enabled)
            tryVerify(function () { return litPixels() === 0 }, 100)
        }
    }
}
