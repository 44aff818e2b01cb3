import QtQuick 2.12
import QtQuick.Controls 2.12 as QC2
import OrvixApps 1.0

// A tab of AppTabBar: icon over label on Android, a segment of a segmented control elsewhere.
// A release selects it; on Windows already the press, on iOS also a press and hold.
QC2.TabButton {
    id: button

    property Item control: null
    property int index: -1
    readonly property bool selected: !!control && control.currentIndex === index
    property string tabIcon: ""
    property string iconFont: Theme.iconFont.name
    property bool showIcon: control ? control.showIcon : Theme.tabBar.showIcon
    property Component iconComponent: Icon {
        icon: button.tabIcon
        size: Theme.dp(Theme.tabBar.iconSize)
        textItem.font.family: button.iconFont
        color: button.__titleColor
    }
    readonly property bool tabPressed: pressed

    readonly property bool __first: index === 0
    readonly property bool __last: !!control && index === control.count - 1
    readonly property real __padding: Theme.dp(Theme.navigationBar.defaultBarItemPadding)
    readonly property color __titleColor: selected ? Theme.tabBar.subTabTitleColor
                                                   : pressed ? Theme.tabBar.subTabTitlePressedColor
                                                             : Theme.tabBar.subTabTitleOffColor

    // The bar's list lays its buttons out from their implicit size: with only an explicit
    // height, a button would sit half its height above the bar.
    implicitWidth: control && control.count > 0 ? control.width / control.count : 0
    implicitHeight: Theme.dp(Theme.tabBar.height)
    width: implicitWidth
    height: implicitHeight
    padding: 0
    checkable: !Theme.isWinPhone

    onPressed: {
        if (Theme.isWindows)
            __select()
    }
    onPressAndHold: {
        if (Theme.isIos)
            __select()
    }

    function __select() {
        if (control)
            control.setCurrentIndex(index)
    }

    background: Item {
        clip: true

        Rectangle {
            objectName: "segment"
            visible: !Theme.isAndroid
            readonly property real corner: Theme.dp(7)
            x: button.__first ? button.__padding : button.__last ? -corner : -Theme.dp(5)
            width: button.__first || button.__last ? parent.width - button.__padding + corner
                                                   : parent.width + Theme.dp(10)
            height: parent.height - button.__padding
            anchors.verticalCenter: parent.verticalCenter
            radius: button.__first || button.__last ? corner : 0
            border.width: Theme.dp(1)
            border.color: Theme.tintColor
            color: button.selected ? Theme.tintColor
                                   : button.pressed ? Qt.rgba(Theme.tintColor.r, Theme.tintColor.g,
                                                              Theme.tintColor.b, 0.1)
                                                    : "transparent"
            Behavior on color { ColorAnimation { duration: 100 } }
        }

        Rectangle {
            visible: !Theme.isAndroid && !button.__last
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.dp(1)
            height: parent.height - button.__padding
            color: Theme.tintColor
        }

        RippleMouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.NoButton
            hoverEnabled: false
            hoverEffectEnabled: false
            cursorShape: Qt.ArrowCursor
            circularBackground: false
            overridePressedState: button.pressed
            fillColor: Qt.rgba(Theme.navigationBar.itemColor.r, Theme.navigationBar.itemColor.g,
                               Theme.navigationBar.itemColor.b, 0.1)
        }
    }

    contentItem: Item {
        readonly property bool iconShown: button.showIcon && button.tabIcon !== ""

        Grid {
            id: content
            readonly property real freeHeight: parent.height - iconLoader.height - label.height
            anchors.centerIn: parent
            anchors.horizontalCenterOffset: Theme.isAndroid ? 0
                                            : button.__first ? button.__padding / 2
                                            : button.__last ? -button.__padding / 2 : 0
            // A column on Android, a row on the other platforms.
            columns: Theme.isAndroid ? 1 : 2
            rowSpacing: parent.iconShown ? 0.35 * Math.max(0, freeHeight) : 0
            columnSpacing: parent.iconShown ? Theme.dp(6) : 0
            horizontalItemAlignment: Grid.AlignHCenter
            verticalItemAlignment: Grid.AlignVCenter

            Loader {
                id: iconLoader
                active: parent.parent.iconShown
                visible: active
                sourceComponent: button.iconComponent
            }

            AppText {
                id: label
                objectName: "label"
                width: Math.min(implicitWidth, button.width - 2 * Theme.dp(4))
                text: button.text
                color: button.__titleColor
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                wrapMode: Text.WordWrap
                maximumLineCount: Theme.tabBar.textMaximumLineCount
                font.pixelSize: Theme.sp(Theme.tabBar.subTabTextSize)
                font.capitalization: Theme.tabBar.fontCapitalization
                font.bold: Theme.tabBar.fontBold
            }
        }
    }
}
