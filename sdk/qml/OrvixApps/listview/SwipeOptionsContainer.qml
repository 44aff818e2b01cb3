import QtQuick 2.12
import OrvixApps 1.0

// A row that can be swiped sideways to reveal options behind it: `leftOption` by dragging to
// the right, `rightOption` by dragging to the left. Within one list only one row stays open.
Item {
    id: container

    default property Item content: null
    property Item leftOption: null
    property Item rightOption: null
    property bool overshoot: true

    readonly property bool isLeft: holder.x > 0
    readonly property bool isRight: holder.x < 0
    readonly property bool isSwiping: dragArea.drag.active
    readonly property bool isSnapped: holder.x !== 0 && !isSwiping && !snap.running
    readonly property real leftSwipeDistance: Math.max(0, holder.x)
    readonly property real rightSwipeDistance: Math.max(0, -holder.x)

    signal leftOptionShown
    signal rightOptionShown

    readonly property Item __listView: __findList()

    function hideOptions() {
        __snapTo(0)
    }

    function showLeftOption() {
        if (leftOption)
            __snapTo(leftOption.width)
    }

    function showRightOption() {
        if (rightOption)
            __snapTo(-rightOption.width)
    }

    function __findList() {
        for (var item = parent; item; item = item.parent) {
            if (item.__isAppListView === true)
                return item
        }
        return null
    }

    function __snapTo(x) {
        snap.stop()
        if (holder.x === x)
            return
        snap.to = x
        snap.start()
    }

    function __released() {
        var x = holder.x
        if (x > 0 && leftOption && x > leftOption.width / 2)
            __snapTo(leftOption.width)
        else if (x < 0 && rightOption && -x > rightOption.width / 2)
            __snapTo(-rightOption.width)
        else
            __snapTo(0)
    }

    function __snapped() {
        if (holder.x > 0)
            leftOptionShown()
        else if (holder.x < 0)
            rightOptionShown()
    }

    function __adopt() {
        if (content) {
            content.parent = holder
            content.width = Qt.binding(function () { return holder.width })
        }
        if (leftOption)
            leftOption.parent = container
        if (rightOption)
            rightOption.parent = container
    }

    onContentChanged: __adopt()
    onLeftOptionChanged: __adopt()
    onRightOptionChanged: __adopt()
    Component.onCompleted: __adopt()

    width: ListView.view ? ListView.view.width : parent ? parent.width : 0
    implicitHeight: content ? content.height : 0
    clip: true

    Binding {
        target: container.leftOption
        property: "x"
        value: holder.x - (container.leftOption ? container.leftOption.width : 0)
        when: !!container.leftOption
    }

    Binding {
        target: container.rightOption
        property: "x"
        value: holder.x + holder.width
        when: !!container.rightOption
    }

    Connections {
        target: container.__listView
        function onSwipeGestureStarting(source) {
            if (source !== container)
                container.hideOptions()
        }
    }

    MouseArea {
        id: dragArea
        anchors.fill: parent
        drag.target: holder
        drag.axis: Drag.XAxis
        drag.filterChildren: true
        drag.minimumX: !container.rightOption ? 0
                       : container.overshoot ? -container.width : -container.rightOption.width
        drag.maximumX: !container.leftOption ? 0
                       : container.overshoot ? container.width : container.leftOption.width
        onPressed: {
            snap.stop()
            if (container.__listView)
                container.__listView.swipeGestureStarting(container)
        }
        onReleased: container.__released()
        onCanceled: container.__released()

        // Inside the drag area, so that a horizontal drag is taken from the row's own presses.
        Item {
            id: holder
            width: container.width
            height: container.height
            enabled: !container.isSnapped
        }
    }

    NumberAnimation {
        id: snap
        target: holder
        property: "x"
        duration: 250
        easing.type: Easing.InQuad
        onStopped: {
            if (holder.x === to)
                container.__snapped()
        }
    }
}
