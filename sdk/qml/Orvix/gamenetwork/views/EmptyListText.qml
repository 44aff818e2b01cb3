import QtQuick 2.12

// What an empty list shows in place of its rows: why it is empty, or that the game network
// cannot be reached. Nothing shows while the list's answer may still come.
Text {
    id: emptyText

    property var gameNetworkItem: null
    property QtObject style: ViewStyle {}
    // The list has no rows.
    property bool empty: false
    // The text for a list that the service answered empty.
    property string emptyMessage
    readonly property bool offline: !!gameNetworkItem
                                    && (gameNetworkItem.connectionError || !gameNetworkItem.authenticated)

    objectName: "emptyText"
    visible: empty && !!gameNetworkItem
             && (gameNetworkItem.connectionError || !gameNetworkItem.waitingForResponse)
    height: visible ? implicitHeight : 0
    topPadding: 16
    bottomPadding: 16
    leftPadding: 12
    rightPadding: 12
    horizontalAlignment: Text.AlignHCenter
    wrapMode: Text.WordWrap
    textFormat: Text.PlainText
    text: offline ? qsTr("The game network cannot be reached right now. Please try again later.")
                  : emptyMessage
    color: style.bodyLightColor
    font.family: style.bodyFontName
    font.pixelSize: 15
}
