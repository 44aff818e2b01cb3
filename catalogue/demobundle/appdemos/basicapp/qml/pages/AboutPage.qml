import QtQuick 2.12
import Zento 3.0

Page {
    title: "About"
    property int todoCount: 0

    Column {
        anchors.centerIn: parent
        width: parent.width - dp(40)
        spacing: dp(12)

        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: "Model: the list and its storage. View: the pages. Controller: the actions in between."
        }
        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: todoCount + (todoCount === 1 ? " to-do" : " to-dos") + " stored"
        }
        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            color: Theme.secondaryTextColor
            text: "Tap a to-do to mark it done and remove it."
        }
    }
}
