import QtQuick 2.12
import OrvixApps 1.0

// The bar of a tab control: equally wide tabs with icon and label, the Android marker under the
// current tab, and a shadow towards the content.
Item {
    id: bar

    property Item control: null

    readonly property var __tabs: control ? control.__tabs : []
    readonly property real __tabWidth: __tabs.length > 0 ? width / __tabs.length : 0
    readonly property bool __atTop: !!control && control.__atTop

    height: control ? Theme.dp(control.barHeight) + control.__bottomInset : 0

    // Fills the status bar area above a top bar that touches it.
    Rectangle {
        width: parent.width
        height: bar.y
        y: -bar.y
        color: control ? control.backgroundColor : "transparent"
        visible: bar.__atTop && bar.y > 0 && bar.y <= Theme.statusBarHeight
    }

    Rectangle {
        anchors.fill: parent
        color: control ? Qt.rgba(control.backgroundColor.r, control.backgroundColor.g,
                                 control.backgroundColor.b, 1 - control.__translucency)
                       : "transparent"
    }

    Item {
        anchors.fill: parent

        Repeater {
            model: bar.__tabs

            delegate: Item {
                id: tabButton

                readonly property Item tab: modelData
                readonly property bool selected: !!bar.control && bar.control.currentIndex === index
                readonly property bool pressed: tabArea.pressed
                readonly property bool tabEnabled: !!tab && tab.enabled
                readonly property color __color: !bar.control ? "transparent"
                                                 : selected ? bar.control.titleColor
                                                 : !tabEnabled ? bar.control.titleDisabledColor
                                                 : pressed ? bar.control.titlePressedColor
                                                 : bar.control.titleOffColor
                readonly property bool __labelShown: !bar.control || !bar.control.showOnlySelectedLabel || selected

                objectName: "_TabButton"
                x: index * bar.__tabWidth
                width: bar.__tabWidth
                height: bar.height

                Rectangle {
                    width: parent.width
                    height: 1
                    color: bar.control ? bar.control.dividerColor : "transparent"
                    visible: !Theme.isAndroid && !Theme.isWinPhone
                }

                Column {
                    id: tabColumn
                    width: parent.width
                    y: Math.max(0, (Theme.dp(bar.control.barHeight) - height) / 2)

                    Behavior on y {
                        NumberAnimation { duration: 150; easing.type: Easing.InOutQuad }
                    }

                    Loader {
                        id: iconSlot
                        readonly property bool inDrawer: false
                        readonly property bool selected: tabButton.selected
                        readonly property bool pressed: tabButton.pressed
                        readonly property bool tabEnabled: tabButton.tabEnabled
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Theme.dp(bar.control.iconSize)
                        height: width
                        visible: bar.control.showIcon || Theme.isIos
                        sourceComponent: tabButton.tab ? tabButton.tab.iconComponent : null
                    }

                    Item {
                        width: parent.width
                        height: tabButton.__labelShown ? label.implicitHeight : 0
                        clip: true

                        Text {
                            id: label
                            width: parent.width
                            topPadding: Theme.dp(3)
                            text: tabButton.tab ? tabButton.tab.title : ""
                            font: bar.control.textFont
                            color: tabButton.__color
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.WordWrap
                            elide: Text.ElideRight
                            maximumLineCount: Math.max(1, bar.control.textMaximumLineCount)
                            opacity: tabButton.__labelShown ? 1 : 0

                            Behavior on opacity {
                                NumberAnimation { duration: 150; easing.type: Easing.InOutExpo }
                            }
                        }
                    }
                }

                RippleMouseArea {
                    id: tabArea
                    anchors.fill: parent
                    enabled: tabButton.tabEnabled
                    backgroundColor: Qt.rgba(Theme.navigationBar.itemColor.r, Theme.navigationBar.itemColor.g,
                                             Theme.navigationBar.itemColor.b, 0.1)
                    fillColor: backgroundColor

                    // Windows opens a tab on press, iOS also on press-and-hold, others on click.
                    onPressed: {
                        if (Theme.isWindows)
                            tabButton.__choose()
                    }
                    onPressAndHold: {
                        if (Theme.isIos)
                            tabButton.__choose()
                    }
                    onClicked: {
                        if (!Theme.isWindows)
                            tabButton.__choose()
                    }
                }

                function __choose() {
                    bar.control.tabClicked(tab, index)
                }
            }
        }
    }

    Rectangle {
        id: marker
        readonly property color __base: bar.control ? bar.control.markerColor : "transparent"
        x: bar.control ? bar.control.currentIndex * bar.__tabWidth : 0
        y: bar.height - height - (bar.control ? bar.control.__bottomInset : 0)
        width: bar.__tabWidth
        height: Theme.dp(4)
        visible: Theme.isAndroid && bar.__tabs.length > 0
        gradient: Gradient {
            GradientStop { position: 0; color: marker.__base }
            GradientStop { position: 1; color: Qt.darker(marker.__base, 1.3) }
        }

        Behavior on x {
            NumberAnimation { duration: 100 }
        }
    }

    Rectangle {
        readonly property real __shadow: Theme.dp(Theme.navigationBar.shadowHeight)
        width: parent.width
        height: __shadow
        y: bar.__atTop ? bar.height : -height
        visible: __shadow > 0
        gradient: Gradient {
            GradientStop { position: 0; color: bar.__atTop ? Qt.rgba(0, 0, 0, 0.2) : "transparent" }
            GradientStop { position: 1; color: bar.__atTop ? "transparent" : Qt.rgba(0, 0, 0, 0.2) }
        }
    }
}
