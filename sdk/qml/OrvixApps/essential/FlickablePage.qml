import QtQuick 2.12
import OrvixApps 1.0
import "../listview" as Lists

// A page holding a scrolling area that fills it, with a scroll indicator. The page's own
// children scroll inside it.
Page {
    id: flickablePage

    default property alias __flickableContent: container.data
    property alias flickable: flick
    property alias scrollIndicator: indicator

    __content: [
        AppFlickable {
            id: flick
            anchors.fill: parent

            Item {
                id: container
                implicitWidth: flick.width
                implicitHeight: flick.height
            }
        },
        Lists.ScrollIndicator {
            id: indicator
            flickable: flick
        }
    ]
}
