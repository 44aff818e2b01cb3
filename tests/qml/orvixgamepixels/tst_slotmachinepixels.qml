import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// A stopped slot machine draws the symbols its stop chose on the pay line.
Item {
    id: root
    width: 300
    height: 200

    readonly property var colours: ({ "a": "#ff0000", "b": "#00ff00", "c": "#0000ff",
                                      "d": "#ffff00" })

    SlotMachine {
        id: machine
        x: 20
        y: 30
        spinVelocity: 2000
        model: SlotMachineModel {
            randomSeed: 11
            symbols: { "a": 3, "b": 2, "c": 2, "d": 3 }
        }
        delegate: Rectangle {
            width: 40
            height: 40
            color: root.colours[modelData.type]
        }
    }

    // The same symbols and seed: the reels' orders, worked out apart from the machine.
    SlotMachineModel {
        id: sameModel
        randomSeed: 11
        symbols: { "a": 3, "b": 2, "c": 2, "d": 3 }
    }

    SignalSpy {
        id: endedSpy
        target: machine
        signalName: "spinEnded"
    }

    TestCase {
        name: "SlotMachinePixels"
        when: windowShown

        property var reelOrders: []

        function initTestCase() {
            reelOrders = [sameModel.createItems(), sameModel.createItems(),
                          sameModel.createItems()]
        }

        function sameColour(actual, expected) {
            var e = Qt.lighter(expected, 1)
            return Math.abs(actual.r - e.r) < 0.05 && Math.abs(actual.g - e.g) < 0.05
                    && Math.abs(actual.b - e.b) < 0.05
        }

        function test_payLineShowsTheChosenSymbols_data() {
            return [
                { tag: "first stop", positions: [2, 5, 9] },
                { tag: "second stop", positions: [0, 7, 4] },
            ]
        }

        function test_payLineShowsTheChosenSymbols(data) {
            var orders = reelOrders
            endedSpy.clear()
            machine.spin()
            wait(150)
            machine.stopAt(data.positions)
            tryCompare(endedSpy, "count", 1, 5000)
            wait(50)
            var image = grabImage(root)
            for (var reel = 0; reel < 3; ++reel) {
                for (var row = 0; row < 3; ++row) {
                    var n = orders[reel].length
                    var expected = orders[reel][(data.positions[reel] + row) % n].type
                    var p = machine.mapToItem(root, reel * 40 + 20, row * 40 + 20)
                    var pixel = image.pixel(p.x, p.y)
                    verify(sameColour(pixel, root.colours[expected]),
                           "reel " + reel + " row " + row + ": " + pixel + " instead of "
                           + expected)
                }
            }
        }
    }
}
