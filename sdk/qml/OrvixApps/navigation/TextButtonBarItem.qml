import QtQuick 2.12
import OrvixApps 1.0

// A bar button showing a text, with a rectangular ripple.
ButtonBarItem {
    id: textItemButton

    property alias text: textContent.text
    property alias textItem: textContent
    property color color: itemColor

    mouseArea.radius: 0
    mouseArea.circularBackground: false

    contentItem: AppText {
        id: textContent
        wrapMode: Text.NoWrap
        font.pixelSize: Theme.sp(Theme.navigationBar.titleTextSize)
        color: !textItemButton.enabled ? Theme.navigationBar.titleColor
             : textItemButton.pressed && !Theme.isAndroid ? Qt.darker(textItemButton.color, 1.2)
             : textItemButton.color
    }
}
