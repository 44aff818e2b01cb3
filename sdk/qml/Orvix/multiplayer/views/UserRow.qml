import QtQuick 2.12
import OrvixApps 1.0

// One row of the user lists of the multiplayer screens: the name, a status line below it and
// an optional action button on the right. Names and status texts are plain text.
Rectangle {
    id: userRow

    property var view
    property string name
    property string detail
    property string actionText
    property bool highlighted: false
    property bool actionEnabled: true

    signal clicked()
    signal actionClicked()

    objectName: "userRow"

    width: parent ? parent.width : 0
    height: Math.max(56, nameText.implicitHeight + detailText.implicitHeight + 20)
    color: highlighted && view ? view.tintUltraLightColor : "white"

    MouseArea {
        anchors.fill: parent
        onClicked: userRow.clicked()
    }

    Column {
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.right: actionButton.visible ? actionButton.left : parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter

        Text {
            id: nameText
            objectName: "nameText"
            width: parent.width
            text: userRow.name
            textFormat: Text.PlainText
            color: userRow.view ? userRow.view.bodyColor : "#484848"
            font.pixelSize: 16
            elide: Text.ElideRight
        }
        Text {
            id: detailText
            objectName: "detailText"
            width: parent.width
            text: userRow.detail
            textFormat: Text.PlainText
            visible: text !== ""
            color: userRow.view ? userRow.view.bodyLightColor : "#9a9a9a"
            font.pixelSize: 13
            wrapMode: Text.Wrap
        }
    }

    AppButton {
        id: actionButton
        objectName: "actionButton"
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        visible: userRow.actionText !== ""
        enabled: userRow.actionEnabled
        text: userRow.actionText
        textFormat: Text.PlainText
        onClicked: userRow.actionClicked()
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: userRow.view ? userRow.view.separatorColor : "#f4f4f4"
    }
}
