import QtQuick 2.12
import Zento 3.0
import "../components"

// A section of the about and help pages: a header and a rich text paragraph.
Column {
    id: infoSection

    property string title: ""
    property string text: ""
    property bool divider: true
    readonly property alias textItem: paragraph

    // Whether a tap on the paragraph is reported by clicked() (links then do not react).
    property bool clickable: false

    signal linkActivated(string link)
    signal clicked

    width: parent ? parent.width : 0

    CustomSimpleSection {
        title: infoSection.title

        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: 1
            visible: infoSection.divider
            color: Theme.dividerColor
        }
    }

    AppText {
        id: paragraph
        x: Theme.dp(Theme.contentPadding)
        width: parent.width - 2 * x
        topPadding: Theme.dp(10)
        bottomPadding: Theme.dp(10)
        wrapMode: Text.WordWrap
        textFormat: Text.RichText
        color: Theme.textColor
        linkColor: Theme.tintColor
        text: infoSection.text
        onLinkActivated: infoSection.linkActivated(link)

        MouseArea {
            objectName: "paragraphArea"
            anchors.fill: parent
            enabled: infoSection.clickable
            onClicked: infoSection.clicked()
        }
    }
}
