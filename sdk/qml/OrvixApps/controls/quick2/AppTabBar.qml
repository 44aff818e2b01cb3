import QtQuick 2.12
import QtQuick.Controls 2.12 as QC2
import QtQuick.Controls.Material 2.12
import OrvixApps 1.0

// A tab bar for switching content within a page, in the platform look: a marker under the
// current tab on Android, segmented buttons elsewhere. With a `contentContainer` (a swipe
// view, for example) the two follow each other's current index.
QC2.TabBar {
    id: bar

    property Item contentContainer: null
    property bool showIcon: Theme.tabBar.showIcon
    property real translucency: 0

    readonly property bool __atBottom: !!parent && y + height >= parent.height
    readonly property bool __atTop: y <= 0

    readonly property bool __isAppTabBar: true
    objectName: "_AppTabBar"
    width: parent ? parent.width : implicitWidth
    height: Theme.dp(Theme.tabBar.height)
    z: 1
    spacing: 0
    padding: 0
    // Hides the marker of the Material style; this bar draws its own.
    Material.accent: "transparent"

    onCountChanged: __indexButtons()
    Component.onCompleted: {
        __indexButtons()
        __pushIndex()
    }
    onCurrentIndexChanged: __pushIndex()

    function __indexButtons() {
        for (var i = 0; i < count; ++i) {
            var button = itemAt(i)
            if (button && button.hasOwnProperty("tabPressed")) {
                button.control = bar
                button.index = i
            }
        }
    }

    function __pushIndex() {
        if (contentContainer && contentContainer.currentIndex !== currentIndex)
            contentContainer.currentIndex = currentIndex
    }

    Connections {
        target: bar.contentContainer
        ignoreUnknownSignals: true
        function onCurrentIndexChanged() {
            if (bar.currentIndex !== bar.contentContainer.currentIndex)
                bar.setCurrentIndex(bar.contentContainer.currentIndex)
        }
    }

    background: Item {
        Rectangle {
            objectName: "background"
            anchors.fill: parent
            color: Qt.rgba(Theme.tabBar.backgroundColor.r, Theme.tabBar.backgroundColor.g,
                           Theme.tabBar.backgroundColor.b,
                           Theme.tabBar.backgroundColor.a * (1 - bar.translucency))
        }

        Rectangle {
            objectName: "marker"
            readonly property Item current: bar.currentItem
            visible: Theme.isAndroid && !!current
            x: current ? current.x - (bar.contentItem ? bar.contentItem.contentX || 0 : 0) : 0
            y: parent.height - height
            width: current ? current.width : 0
            height: Theme.dp(4)
            gradient: Gradient {
                GradientStop { position: 0; color: Theme.tabBar.markerColor }
                GradientStop { position: 1; color: Qt.darker(Theme.tabBar.markerColor, 1.2) }
            }
            Behavior on x { NumberAnimation { duration: 100 } }
        }

        Repeater {
            // Dividers where the bar does not touch its parent's edge.
            model: Theme.isAndroid || Theme.isWinPhone ? [] : [!bar.__atTop, !bar.__atBottom]

            Rectangle {
                visible: modelData
                y: index === 0 ? 0 : parent.height - height
                width: parent.width
                height: 1
                color: Theme.tabBar.dividerColor
            }
        }

        Rectangle {
            objectName: "shadow"
            anchors.top: parent.bottom
            width: parent.width
            height: Theme.dp(Theme.navigationBar.shadowHeight)
            visible: height > 0
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0.2) }
                GradientStop { position: 1; color: "transparent" }
            }
        }
    }
}
