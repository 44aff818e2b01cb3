import QtQuick 2.12
import OrvixApps 1.0

// A square-cornered button filling the height of a swipe option; a click closes the options of
// its row.
AppButton {
    id: button

    property bool hideOptionsOnClick: true

    function __container() {
        for (var item = parent; item; item = item.parent) {
            if (typeof item.hideOptions === "function" && item.leftOption !== undefined)
                return item
        }
        return null
    }

    height: parent ? parent.height : implicitHeight
    horizontalMargin: 0
    verticalMargin: 0
    flat: false
    dropShadow: false
    radius: 0
    borderWidth: 0
    iconSize: Theme.dp(20)
    textColor: "white"
    textColorPressed: "white"
    backgroundColor: Theme.tintColor
    backgroundColorPressed: Theme.isAndroid ? Theme.tintColor : Qt.darker(Theme.tintColor, 1.2)

    onClicked: {
        if (!hideOptionsOnClick)
            return
        var container = __container()
        if (container)
            container.hideOptions()
    }
}
