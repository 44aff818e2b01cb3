import QtQuick 2.12

// A row that is swiped sideways to reveal an option item on either side.
Item {
    id: container

    property Item leftOption: null
    property Item rightOption: null
    default property alias content: contentItemHolder.data
    readonly property bool isLeft: contentHolder.x > 0
    readonly property bool isRight: contentHolder.x < 0
    readonly property Item __content: contentItemHolder.children.length > 0
                                      ? contentItemHolder.children[0] : null
    property Item __listView: null

    signal leftOptionShown
    signal rightOptionShown

    height: __content ? __content.height : 0
    clip: true

    function hideOptions() {
        snap.to = 0
        snap.restart()
    }

    function showRightOption() {
        if (!rightOption)
            return
        snap.to = -rightOption.width
        snap.restart()
    }

    function __findListView() {
        for (var item = container.parent; item; item = item.parent) {
            if (item.__isAppListView === true)
                return item
        }
        return null
    }

    onLeftOptionChanged: __placeOptions()
    onRightOptionChanged: __placeOptions()
    Component.onCompleted: {
        __placeOptions()
        __listView = __findListView()
    }

    function __placeOptions() {
        if (leftOption) {
            leftOption.parent = container
            leftOption.anchors.left = container.left
            leftOption.height = Qt.binding(function () { return container.height })
            leftOption.z = 0
        }
        if (rightOption) {
            rightOption.parent = container
            rightOption.anchors.right = container.right
            rightOption.height = Qt.binding(function () { return container.height })
            rightOption.z = 0
        }
    }

    Connections {
        target: container.__listView
        ignoreUnknownSignals: true
        function onSwipeGestureStarting(source) {
            if (source !== container)
                container.hideOptions()
        }
    }

    // The row itself moves; the options stay below it and take their own taps once revealed.
    MouseArea {
        id: contentHolder
        width: container.width
        height: container.height
        z: 1
        drag.target: contentHolder
        drag.axis: Drag.XAxis
        drag.minimumX: container.rightOption ? -container.rightOption.width : 0
        drag.maximumX: container.leftOption ? contentHolder.width : 0
        drag.filterChildren: true

        onPressed: {
            snap.stop()
            if (container.__listView && container.__listView.swipeGestureStarting)
                container.__listView.swipeGestureStarting(container)
        }
        onReleased: container.__settle()
        onCanceled: container.__settle()

        Item {
            id: contentItemHolder
            anchors.fill: parent
            // An open row is not selected by a tap.
            enabled: contentHolder.x === 0 || contentHolder.drag.active
        }
    }

    function __settle() {
        var x = contentHolder.x
        if (x < 0 && rightOption && -x > rightOption.width / 2)
            snap.to = -rightOption.width
        else if (x > 0 && leftOption && x > leftOption.width / 2)
            snap.to = leftOption.width
        else
            snap.to = 0
        snap.restart()
    }

    NumberAnimation {
        id: snap
        target: contentHolder
        property: "x"
        duration: 250
        easing.type: Easing.InQuad
        onStopped: {
            if (contentHolder.x < 0 && contentHolder.x === snap.to)
                container.rightOptionShown()
            else if (contentHolder.x > 0 && contentHolder.x === snap.to)
                container.leftOptionShown()
        }
    }
}
