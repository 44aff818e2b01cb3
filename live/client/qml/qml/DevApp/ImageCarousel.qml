import QtQuick 2.12
import OrvixApps 1.0

// A horizontal row of an entry's preview thumbnails, 15 dp apart with 15 dp at both ends.
ListView {
    id: carousel

    property var images: []
    property real imageHeight: Theme.dp(180)

    signal imageClicked

    orientation: ListView.Horizontal
    height: imageHeight
    spacing: Theme.dp(15)
    clip: true
    header: Item { width: Theme.dp(15); height: 1 }
    footer: Item { width: Theme.dp(15); height: 1 }
    model: images || []
    delegate: PreviewImage {
        height: carousel.imageHeight
        source: exampleData.getAssetUrl(modelData)
        onClicked: carousel.imageClicked()
    }
}
