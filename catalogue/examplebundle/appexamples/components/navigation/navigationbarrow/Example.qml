import QtQuick 2.12
import Zento 3.0

// A NavigationBarRow with more items than fit: those that do not are moved into the "more"
// menu on Android and desktops. Each item counts its uses.
App {
    id: app
    objectName: "navigationbarrow-basic"

    property string last: "none"

    NavigationStack {
        Page {
            title: "Bar Row"
            rightBarItem: NavigationBarRow {
                IconButtonBarItem { icon: IconType.search; title: "Search"; onClicked: app.last = title }
                IconButtonBarItem { icon: IconType.star; title: "Favourite"; onClicked: app.last = title }
                IconButtonBarItem { icon: IconType.share; title: "Share"; showItem: showItemNever; onClicked: app.last = title }
                IconButtonBarItem { icon: IconType.trash; title: "Delete"; showItem: showItemNever; onClicked: app.last = title }
            }

            AppText {
                anchors.centerIn: parent
                text: "Last action: " + app.last
            }
        }
    }
}
