import QtQuick 2.12

// The root of a converted skeleton: a tree of slots, bones and images animated by ordinary
// QML animations. It plays one animation at a time and can keep a bounding box of the tree.
Item {
    id: skeleton

    property string imageFolder
    readonly property var currentAnimation: __currentAnimation
    property bool boundingBoxEnabled: false
    readonly property rect boundingBox: __boundingBox
    readonly property alias boundingBoxItem: boundingBoxItem

    property var __currentAnimation: null
    property rect __boundingBox: Qt.rect(0, 0, 0, 0)

    // Stops the current animation, starts the given one and makes it current.
    function animate(animation) {
        if (__currentAnimation)
            __currentAnimation.stop()
        __currentAnimation = animation
        if (animation)
            animation.start()
    }

    // Puts every child and resource that can be reset back into its setup pose.
    function reset() {
        var i
        for (i = 0; i < resources.length; ++i) {
            if (resources[i] && typeof resources[i].reset === "function")
                resources[i].reset()
        }
        for (i = 0; i < children.length; ++i) {
            if (children[i] && typeof children[i].reset === "function")
                children[i].reset()
        }
    }

    function __isMesh(item) {
        return typeof item.meshRect === "function"
    }

    function __isImage(item) {
        return item.rot !== undefined && item.scale !== undefined && item.trans !== undefined
    }

    // Widens the box by the item's rectangle mapped into the skeleton's coordinates.
    function __widen(box, item, rect) {
        var corners = [Qt.point(rect.x, rect.y), Qt.point(rect.x + rect.width, rect.y),
                       Qt.point(rect.x, rect.y + rect.height),
                       Qt.point(rect.x + rect.width, rect.y + rect.height)]
        for (var i = 0; i < corners.length; ++i) {
            var p = item.mapToItem(skeleton, corners[i].x, corners[i].y)
            box.left = Math.min(box.left, p.x)
            box.top = Math.min(box.top, p.y)
            box.right = Math.max(box.right, p.x)
            box.bottom = Math.max(box.bottom, p.y)
        }
    }

    function __updateBoundingBox() {
        var box = {"left": 1000, "top": 1000, "right": -1000, "bottom": -1000}
        var visited = []
        var pending = [skeleton]
        while (pending.length > 0) {
            var item = pending.pop()
            if (visited.indexOf(item) >= 0)
                continue
            visited.push(item)
            if (item !== skeleton && item !== boundingBoxItem && item.width < 1e6
                    && item.height < 1e6) {
                if (__isMesh(item))
                    __widen(box, item, item.meshRect())
                else if (__isImage(item))
                    __widen(box, item, Qt.rect(0, 0, item.width, item.height))
            }
            for (var i = 0; i < item.children.length; ++i)
                pending.push(item.children[i])
        }
        __boundingBox = Qt.rect(box.left, box.top, box.right - box.left, box.bottom - box.top)
    }

    Timer {
        interval: 1000 / 60
        repeat: true
        running: skeleton.boundingBoxEnabled
        triggeredOnStart: true
        onTriggered: skeleton.__updateBoundingBox()
    }

    Item {
        id: boundingBoxItem
        x: skeleton.__boundingBox.x
        y: skeleton.__boundingBox.y
        width: skeleton.__boundingBox.width
        height: skeleton.__boundingBox.height
    }
}
