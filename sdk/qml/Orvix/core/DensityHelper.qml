import QtQuick 2.12

// Density arithmetic of the game window item and of scenes; fills its parent.
Item {
    id: density

    anchors.fill: parent

    property real uiScale: 1
    property real spScale: 1
    property real dpScale: 1
    property real uiScale2: 1
    readonly property real densityScaleFactor: screenDpi / 160 * uiScale * devicePixelRatioInverse
    readonly property bool landscape: width > height
    readonly property bool portrait: !landscape
    readonly property real widthInInches: pixelToInches(width)
    readonly property real heightInInches: pixelToInches(height)
    readonly property real diameterInInches: Math.sqrt(widthInInches * widthInInches
                                                       + heightInInches * heightInInches)
    readonly property bool tablet: diameterInInches >= 6.7

    function dp(value) {
        return value <= 0 ? 0 : value * densityScaleFactor * dpScale * uiScale2
    }

    function sp(value) {
        return value <= 0 ? 0 : value * densityScaleFactor * spScale * uiScale2
    }

    function px(value) {
        return value / devicePixelRatio
    }

    function pixelToInches(pixel) {
        return pixel * devicePixelRatio / screenDpi / uiScale2 / uiScale
    }

    function physicalPixels(pixel) {
        return pixel * devicePixelRatio * uiScale2 * uiScale
    }
}
