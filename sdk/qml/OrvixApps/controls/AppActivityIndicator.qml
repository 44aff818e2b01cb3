import QtQuick 2.12
import OrvixApps 1.0

// A turning Material "autorenew" icon.
Item {
    id: indicator

    property bool animating: visible
    property int animationDuration: 1000
    property color color: Theme.textColor
    property bool hidesWhenStopped: false
    property string icon: "autorenew"
    property string iconFont: Theme.androidIconFont.name
    property real iconSize: Math.min(width, height) / 2

    function startAnimating() {
        animating = true
    }

    function stopAnimating() {
        animating = false
    }

    function toggleAnimating() {
        animating = !animating
    }

    width: Theme.dp(48)
    height: Theme.dp(48)

    Text {
        id: iconText
        anchors.centerIn: parent
        visible: indicator.animating || !indicator.hidesWhenStopped
        text: indicator.icon
        color: indicator.color
        font.family: indicator.iconFont
        font.pixelSize: indicator.iconSize

        NumberAnimation on rotation {
            from: 0
            to: 360
            duration: indicator.animationDuration
            loops: Animation.Infinite
            running: indicator.animating
        }
    }
}
