import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// The density functions of the game window item, for a given screen density, pixel ratio and
// scales.
TestCase {
    name: "Density"

    GameWindowItem {
        id: item
    }

    function cleanup() {
        zentoTest.restoreContextProperty("screenDpi")
        zentoTest.restoreContextProperty("devicePixelRatio")
        zentoTest.restoreContextProperty("devicePixelRatioInverse")
        item.uiScale = 1
        item.dpScale = 1
        item.spScale = 1
    }

    function screen(dpi, ratio) {
        zentoTest.replaceContextProperty("screenDpi", dpi)
        zentoTest.replaceContextProperty("devicePixelRatio", ratio)
        zentoTest.replaceContextProperty("devicePixelRatioInverse", 1 / ratio)
    }

    function test_density_data() {
        return [
            { tag: "dp at 160 dpi", dpi: 160, ratio: 1, uiScale: 1, fn: "dp", value: 10, expected: 10 },
            { tag: "dp with uiScale 2", dpi: 160, ratio: 1, uiScale: 2, fn: "dp", value: 10, expected: 20 },
            { tag: "dp(0)", dpi: 160, ratio: 1, uiScale: 1, fn: "dp", value: 0, expected: 0 },
            { tag: "dp(-5)", dpi: 160, ratio: 1, uiScale: 2, fn: "dp", value: -5, expected: 0 },
            { tag: "dp at 320 dpi, ratio 2", dpi: 320, ratio: 2, uiScale: 1, fn: "dp", value: 10, expected: 10 },
            { tag: "dp at 480 dpi", dpi: 480, ratio: 1, uiScale: 1, fn: "dp", value: 10, expected: 30 },
            { tag: "dp with dpScale 1.5", dpi: 160, ratio: 1, uiScale: 1, dpScale: 1.5, fn: "dp", value: 10, expected: 15 },
            { tag: "sp with spScale 1.5", dpi: 160, ratio: 1, uiScale: 2, spScale: 1.5, fn: "sp", value: 10, expected: 30 },
            { tag: "sp ignores dpScale", dpi: 160, ratio: 1, uiScale: 1, dpScale: 3, fn: "sp", value: 10, expected: 10 },
            { tag: "sp(-1)", dpi: 160, ratio: 1, uiScale: 1, fn: "sp", value: -1, expected: 0 },
            { tag: "px with ratio 2", dpi: 160, ratio: 2, uiScale: 1, fn: "px", value: 10, expected: 5 },
            { tag: "pixelToInches", dpi: 160, ratio: 1, uiScale: 1, fn: "pixelToInches", value: 320, expected: 2 },
            { tag: "pixelToInches with uiScale 2", dpi: 160, ratio: 1, uiScale: 2, fn: "pixelToInches", value: 320, expected: 1 },
            { tag: "physicalPixels", dpi: 160, ratio: 2, uiScale: 2, fn: "physicalPixels", value: 10, expected: 40 },
        ]
    }

    function test_density(data) {
        screen(data.dpi, data.ratio)
        item.uiScale = data.uiScale
        item.dpScale = data.dpScale || 1
        item.spScale = data.spScale || 1
        compare(item[data.fn](data.value), data.expected)
    }

    // The size in inches follows the density; 6.7 inches across make a tablet.
    function test_tablet() {
        screen(160, 1)
        item.width = 800
        item.height = 600
        compare(item.widthInInches, 5)
        compare(item.heightInInches, 3.75)
        compare(item.diameterInInches, 6.25)
        verify(!item.tablet)
        verify(item.landscape)
        item.width = 960
        item.height = 1072
        verify(item.tablet)
        verify(item.portrait)
        item.width = 0
        item.height = 0
    }
}
