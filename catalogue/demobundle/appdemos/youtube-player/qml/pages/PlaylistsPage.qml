import QtQuick 2.12
import Zento 3.0

// The channel's playlists; a note on top while the demo shows its sample channel.
ListPage {
    id: page
    title: app.connected ? "Playlists" : app.sampleChannel.channel.title

    listView.header: Column {
        width: parent ? parent.width : 0
        AppText {
            objectName: "sampleNotice"
            visible: !app.connected
            width: parent.width
            padding: dp(12)
            wrapMode: Text.WordWrap
            font.pixelSize: sp(13)
            color: Theme.secondaryTextColor
            text: "Sample channel of the demo. To browse a channel of the video service, set the "
                  + "data interface address, the API key and the channel in Settings."
        }
        AppText {
            objectName: "loadProblem"
            visible: app.problem !== ""
            width: parent.width
            padding: dp(12)
            wrapMode: Text.WordWrap
            color: "#c62828"
            text: app.problem
        }
        AppActivityIndicator {
            visible: app.loading
            anchors.horizontalCenter: parent.horizontalCenter
        }
    }

    model: app.playlists
    delegate: Item {
        objectName: "playlist_" + modelData.id
        // The row's title, as the rows of a list give it.
        readonly property string text: modelData.title
        width: ListView.view.width
        height: dp(100)

        AppImage {
            id: cover
            x: dp(12)
            anchors.verticalCenter: parent.verticalCenter
            width: dp(136)
            height: dp(76)
            fillMode: Image.PreserveAspectCrop
            source: modelData.thumbnail
        }
        Column {
            anchors.left: cover.right
            anchors.leftMargin: dp(12)
            anchors.right: parent.right
            anchors.rightMargin: dp(12)
            anchors.verticalCenter: parent.verticalCenter
            spacing: dp(4)
            AppText {
                width: parent.width
                text: modelData.title
                textFormat: Text.PlainText
                font.bold: true
                elide: Text.ElideRight
            }
            AppText {
                width: parent.width
                text: modelData.count + " videos · " + modelData.description
                textFormat: Text.PlainText
                color: Theme.secondaryTextColor
                font.pixelSize: sp(13)
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Theme.dividerColor
        }
        RippleMouseArea {
            anchors.fill: parent
            onClicked: page.navigationStack.push(playlistComponent, { "playlist": modelData })
        }
    }

    Component {
        id: playlistComponent
        PlaylistPage {}
    }
}
