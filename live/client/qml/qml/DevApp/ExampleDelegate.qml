import QtQuick 2.12
import OrvixApps 1.0

// A catalogue row: an optional image drawn at most 32 dp, a text with a detail text below, and
// optional buttons that a swipe to the left reveals on the right.
Item {
    id: row

    property string text
    property string detailText
    property url imageSource
    property bool showDisclosure: true
    // The buttons behind the row, laid out from left to right.
    default property alias swipeOptions: optionsRow.data
    readonly property bool swipeEnabled: optionsRow.children.length > 0
    readonly property bool swipeOpen: content.x < 0

    signal selected

    width: parent ? parent.width : 0
    height: Math.max(Theme.dp(48), texts.implicitHeight + Theme.dp(24))
    opacity: enabled ? 1 : 0.5
    clip: true

    function closeSwipe() {
        content.x = 0
    }

    Row {
        id: optionsRow
        anchors.right: parent.right
        height: parent.height
    }

    Rectangle {
        id: content
        width: row.width
        height: row.height
        color: area.pressed && !area.drag.active ? Theme.selectedBackgroundColor : Theme.backgroundColor

        Behavior on x {
            enabled: !area.drag.active
            NumberAnimation { duration: 150 }
        }

        Image {
            id: image
            anchors.left: parent.left
            anchors.leftMargin: Theme.dp(Theme.contentPadding)
            anchors.verticalCenter: parent.verticalCenter
            width: visible ? Theme.dp(32) : 0
            height: width
            sourceSize.width: Theme.dp(64)
            sourceSize.height: Theme.dp(64)
            fillMode: Image.PreserveAspectFit
            source: row.imageSource
            visible: row.imageSource.toString() !== ""
        }

        Column {
            id: texts
            anchors.left: image.right
            anchors.leftMargin: Theme.dp(Theme.contentPadding)
            anchors.right: disclosure.left
            anchors.rightMargin: Theme.dp(8)
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.dp(2)

            AppText {
                width: parent.width
                text: row.text
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            AppText {
                width: parent.width
                text: row.detailText
                visible: text !== ""
                color: Theme.secondaryTextColor
                font.pixelSize: Theme.sp(13)
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }

        Icon {
            id: disclosure
            anchors.right: parent.right
            anchors.rightMargin: Theme.dp(Theme.contentPadding)
            anchors.verticalCenter: parent.verticalCenter
            icon: IconType.angleright
            color: Theme.disclosureColor
            visible: row.showDisclosure
            width: visible ? implicitWidth : 0
        }

        Rectangle {
            anchors.bottom: parent.bottom
            anchors.left: texts.left
            anchors.right: parent.right
            height: 1
            color: Theme.dividerColor
        }

        MouseArea {
            id: area
            anchors.fill: parent
            drag.target: row.swipeEnabled ? content : null
            drag.axis: Drag.XAxis
            drag.minimumX: -optionsRow.width
            drag.maximumX: 0
            drag.filterChildren: true
            onReleased: {
                if (row.swipeEnabled && drag.active)
                    content.x = content.x < -optionsRow.width / 2 ? -optionsRow.width : 0
            }
            onClicked: {
                if (row.swipeOpen)
                    row.closeSwipe()
                else
                    row.selected()
            }
        }
    }
}
