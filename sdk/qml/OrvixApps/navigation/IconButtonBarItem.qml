import QtQuick 2.12
import OrvixApps 1.0

// A bar button showing one icon.
ButtonBarItem {
    id: iconItem

    property alias icon: iconContent.icon
    property alias iconSize: iconContent.size
    property color color: itemColor
    property alias textItem: iconContent.textItem

    contentItem: Icon {
        id: iconContent
        size: Theme.dp(Theme.navigationBar.defaultIconSize)
        color: iconItem.pressed && !Theme.isAndroid ? Qt.darker(iconItem.color, 1.2)
                                                    : iconItem.color
    }
}
