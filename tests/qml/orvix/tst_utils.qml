import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// The small helpers of the game window item.
TestCase {
    name: "Utils"

    Utils {
        id: utils
    }

    function test_randomColor_data() {
        return [
            { tag: "smallest", random: 0, color: "#000000" },
            { tag: "leading zeros kept", random: 255.5 / 16777216, color: "#0000ff" },
            { tag: "middle", random: 0.5, color: "#800000" },
            // The largest random fraction reaches white.
            { tag: "white", random: 1 - Math.pow(2, -53), color: "#ffffff" },
        ]
    }

    function test_randomColor(data) {
        compare(utils.__colorOfFraction(data.random), data.color)
    }

    function test_randomColorFormat() {
        for (var i = 0; i < 50; ++i)
            verify(/^#[0-9a-f]{6}$/.test(utils.randomColor()))
    }

    function test_generateRandomValueBetween() {
        for (var i = 0; i < 50; ++i) {
            var value = utils.generateRandomValueBetween(-4, 4)
            verify(value >= -4 && value < 4, value)
        }
    }

    function test_clamp_data() {
        return [
            { tag: "inside", num: 5, min: 0, max: 10, expected: 5 },
            { tag: "below", num: -3, min: 0, max: 10, expected: 0 },
            { tag: "above", num: 11, min: 0, max: 10, expected: 10 },
        ]
    }

    function test_clamp(data) {
        compare(utils.clamp(data.num, data.min, data.max), data.expected)
    }

    function test_decimals_data() {
        return [
            { tag: "zero", number: 0, expected: 0 },
            { tag: "one", number: 1, expected: 0 },
            { tag: "big", number: 250, expected: 0 },
            { tag: "0.5", number: 0.5, expected: 1 },
            { tag: "0.05", number: 0.05, expected: 2 },
            { tag: "0.001", number: 0.001, expected: 3 },
            { tag: "negative -0.05", number: -0.05, expected: 2 },
            { tag: "negative -3", number: -3, expected: 0 },
            { tag: "negative -0.0004", number: -0.0004, expected: 4 },
            { tag: "scientific 0.25", number: 0.25, scientific: true, expected: 2 },
            { tag: "scientific 1.5e-7", number: 1.5e-7, scientific: true, expected: 8 },
            { tag: "scientific 1200", number: 1200, scientific: true, expected: 0 },
            { tag: "scientific -0.125", number: -0.125, scientific: true, expected: 3 },
        ]
    }

    function test_decimals(data) {
        compare(data.scientific ? utils.decimals(data.number, true) : utils.decimals(data.number),
                data.expected)
    }

    function test_cropPath() {
        compare(utils.cropPath("qrc:/qml/img/a.png", false),
                fileUtils.cropPathAndKeepFilename("qrc:/qml/img/a.png", false))
    }
}
