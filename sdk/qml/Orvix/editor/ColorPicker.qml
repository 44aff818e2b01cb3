import QtQuick 2.12

// Hue, saturation, lightness and alpha sliders for a colour (alpha hidden without showAlpha).
// The sliders start from the colour's red, green, blue and alpha channels; moving one emits
// picked with the new colour.
Column {
    id: colorPicker

    property color color: "white"
    property bool showAlpha: true
    property var sliderStyle: null
    property var editorStyle: null
    // Reads the channels; the property editor's native base offers these readers.
    property var channelReader: null

    property real hue: 0
    property real saturation: 0
    property real lightness: 0
    property real alpha: 1

    signal picked(color newColor)
    signal sliderPressedChanged(bool pressed)

    spacing: 2

    function __channels(value) {
        if (channelReader)
            return [channelReader.readColorPropertyWithRed(value),
                    channelReader.readColorPropertyWithGreen(value),
                    channelReader.readColorPropertyWithBlue(value),
                    channelReader.readColorPropertyWithAlpha(value)]
        return [value.r, value.g, value.b, value.a]
    }

    // The channels as HSL; a grey keeps the hue the sliders have.
    function __takeColor() {
        if (Qt.colorEqual(Qt.hsla(hue, saturation, lightness, alpha), color))
            return
        var c = __channels(color)
        var max = Math.max(c[0], c[1], c[2])
        var min = Math.min(c[0], c[1], c[2])
        var l = (max + min) / 2
        var s = 0
        var h = hue
        if (max !== min) {
            var d = max - min
            s = l > 0.5 ? d / (2 - max - min) : d / (max + min)
            if (max === c[0])
                h = ((c[1] - c[2]) / d + (c[1] < c[2] ? 6 : 0)) / 6
            else if (max === c[1])
                h = ((c[2] - c[0]) / d + 2) / 6
            else
                h = ((c[0] - c[1]) / d + 4) / 6
        }
        hue = h
        saturation = s
        lightness = l
        alpha = c[3]
    }

    function __set(channel, value) {
        if (colorPicker[channel] === value)
            return
        colorPicker[channel] = value
        picked(Qt.hsla(hue, saturation, lightness, alpha))
    }

    onColorChanged: __takeColor()
    Component.onCompleted: __takeColor()

    Rectangle {
        objectName: "preview"
        width: parent.width
        height: 12
        color: colorPicker.color
        border.color: "grey"
    }

    Repeater {
        model: [{ channel: "hue", label: "H" }, { channel: "saturation", label: "S" },
                { channel: "lightness", label: "L" }, { channel: "alpha", label: "A" }]
        Column {
            width: colorPicker.width
            visible: modelData.channel !== "alpha" || colorPicker.showAlpha
            EditorLabel {
                editorStyle: colorPicker.editorStyle
                text: modelData.label + ": " + colorPicker[modelData.channel].toFixed(2)
            }
            EditorSlider {
                objectName: "slider_" + modelData.channel
                width: parent.width
                style: colorPicker.sliderStyle
                minimumValue: 0
                maximumValue: 1
                stepSize: 0.01
                shownValue: colorPicker[modelData.channel]
                onMoved: colorPicker.__set(modelData.channel, newValue)
                onPressedChanged: colorPicker.sliderPressedChanged(pressed)
            }
        }
    }
}
