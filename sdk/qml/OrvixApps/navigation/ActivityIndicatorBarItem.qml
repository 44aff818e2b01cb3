import QtQuick 2.12
import OrvixApps 1.0

// A turning activity indicator in the bar, always shown.
NavigationBarItem {
    id: indicatorItem

    property alias animating: indicator.animating
    property alias icon: indicator.icon
    property alias iconFont: indicator.iconFont
    property alias iconSize: indicator.iconSize
    property alias activityIndicator: indicator

    showItem: showItemAlways
    contentWidth: indicator.iconSize

    Item {
        anchors.centerIn: parent
        width: indicator.iconSize
        height: indicator.iconSize
        clip: true

        AppActivityIndicator {
            id: indicator
            anchors.centerIn: parent
            width: 2 * iconSize
            height: 2 * iconSize
            iconSize: Theme.dp(Theme.navigationBar.defaultIconSize)
            color: indicatorItem.itemColor
        }
    }
}
