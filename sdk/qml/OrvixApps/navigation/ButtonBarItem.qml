import QtQuick 2.12
import OrvixApps 1.0

// A bar item that is a button: its content centred over a round ripple.
NavigationBarItem {
    id: buttonItem

    property Item contentItem: null
    property alias mouseArea: rippleArea
    property alias overridePressedState: rippleArea.overridePressedState
    readonly property bool pressed: rippleArea.pressed || rippleArea.overridePressedState

    signal clicked

    contentWidth: contentItem ? contentItem.width : 0

    onContentItemChanged: {
        if (contentItem) {
            contentItem.parent = buttonItem
            contentItem.anchors.centerIn = buttonItem
        }
    }

    RippleMouseArea {
        id: rippleArea
        anchors.fill: parent
        z: -1
        radius: 0.75 * buttonItem.height
        circularBackground: true
        centerAnimation: true
        backgroundColor: Qt.rgba(buttonItem.itemColor.r, buttonItem.itemColor.g,
                                 buttonItem.itemColor.b, 0.1)
        fillColor: backgroundColor
        onClicked: buttonItem.clicked()
    }
}
