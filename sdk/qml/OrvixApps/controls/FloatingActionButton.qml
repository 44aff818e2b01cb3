import QtQuick 2.12
import OrvixApps 1.0

// The round action button of the Android look, in the parent's bottom-right corner; hidden
// on the other platforms.
Item {
    id: fab

    property alias icon: iconItem.icon
    property alias iconItem: iconItem
    property alias backgroundColor: background.color
    property alias iconColor: iconItem.color

    readonly property real __barPadding: Theme.dp(Theme.navigationBar.defaultBarItemPadding)
    readonly property real __safeAreaBottom: Theme._nativeUtilsAvailable
                                             ? nativeUtils.safeAreaInsets.bottom : 0

    signal clicked

    width: Theme.dp(50)
    height: width
    anchors.right: parent ? parent.right : undefined
    anchors.rightMargin: __barPadding
    anchors.bottom: parent ? parent.bottom : undefined
    anchors.bottomMargin: __barPadding + __safeAreaBottom
    visible: Theme.isAndroid
    enabled: Theme.isAndroid
    z: 1

    Rectangle {
        anchors.fill: background
        anchors.topMargin: Theme.dp(3)
        anchors.bottomMargin: -Theme.dp(3)
        radius: width / 2
        color: "black"
        opacity: 0.4
    }

    Rectangle {
        id: background
        anchors.fill: parent
        radius: width / 2
        color: Theme.navigationBar.backgroundColor
    }

    Icon {
        id: iconItem
        anchors.centerIn: parent
        icon: IconType.star
        size: Theme.dp(30)
        color: Theme.navigationBar.itemColor
    }

    RippleMouseArea {
        anchors.fill: parent
        anchors.margins: -fab.__barPadding / 2
        circularBackground: true
        onClicked: fab.clicked()
    }
}
