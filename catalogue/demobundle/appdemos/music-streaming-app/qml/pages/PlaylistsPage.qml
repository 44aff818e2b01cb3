import QtQuick 2.12
import Zento 3.0

// The playlists as large covers.
FlickablePage {
    id: page
    title: "Browse"
    flickable.contentHeight: grid.height + dp(100)

    Grid {
        id: grid
        x: dp(12)
        y: dp(12)
        columns: 2
        spacing: dp(12)

        Repeater {
            model: app.library.playlists
            delegate: Item {
                objectName: "playlist_" + modelData.id
                width: (page.width - dp(36)) / 2
                height: width + dp(48)

                AppImage {
                    width: parent.width
                    height: width
                    source: app.asset(modelData.cover)
                }
                AppText {
                    y: parent.width + dp(6)
                    width: parent.width
                    text: modelData.title
                    font.bold: true
                    elide: Text.ElideRight
                }
                AppText {
                    y: parent.width + dp(26)
                    width: parent.width
                    text: modelData.tracks.length + " tracks"
                    color: Theme.secondaryTextColor
                    font.pixelSize: sp(12)
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: page.navigationStack.push(Qt.resolvedUrl("PlaylistPage.qml"),
                                                         { "playlist": modelData })
                }
            }
        }
    }
}
