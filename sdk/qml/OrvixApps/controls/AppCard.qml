import QtQuick 2.12
import OrvixApps 1.0

// A material card: header, media, content and actions stacked on a sheet of paper. With
// `swipeEnabled` the card can be swiped away.
Item {
    id: card

    property Item header: null
    property Item media: null
    property Item content: null
    property Item actions: null
    property real margin: 0
    property real topMargin: margin
    property real bottomMargin: margin
    property real leftMargin: margin
    property real rightMargin: margin
    property bool swipeEnabled: false
    property alias paper: paper
    property alias cardSwipeArea: swipeArea

    width: parent ? parent.width : 0
    implicitHeight: column.height + topMargin + bottomMargin

    onHeaderChanged: __arrange()
    onMediaChanged: __arrange()
    onContentChanged: __arrange()
    onActionsChanged: __arrange()
    Component.onCompleted: __arrange()

    // Puts the given parts into the column in their fixed order.
    function __arrange() {
        var parts = [header, media, content, actions]
        var i
        for (i = 0; i < parts.length; ++i) {
            if (parts[i])
                parts[i].parent = null
        }
        for (i = 0; i < parts.length; ++i) {
            if (parts[i])
                parts[i].parent = column
        }
    }

    AppPaper {
        id: paper
        anchors.fill: parent
        elevated: swipeArea.__moving
    }

    // Below the parts, so that buttons in them keep their presses.
    AppCardSwipeArea {
        id: swipeArea
        target: card
        enabled: card.swipeEnabled
        visible: card.swipeEnabled
    }

    Column {
        id: column
        x: card.leftMargin
        y: card.topMargin
        width: card.width - card.leftMargin - card.rightMargin
    }
}
