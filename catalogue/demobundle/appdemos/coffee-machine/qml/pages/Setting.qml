import QtQuick 2.12
import Zento 3.0

// A labelled slider with its value in words.
Column {
    property alias label: labelText.text
    property alias from: slider.from
    property alias to: slider.to
    property alias stepSize: slider.stepSize
    property alias value: slider.value
    property string valueText

    width: parent.width
    spacing: dp(4)

    Item {
        width: parent.width
        height: labelText.height
        AppText { id: labelText }
        AppText {
            anchors.right: parent.right
            text: valueText
            color: app.accentColor
        }
    }
    AppSlider {
        id: slider
        width: parent.width
        snapMode: AppSlider.SnapAlways
    }
}
