import QtQuick 2.12

// The column of a reel's items. It lays the items out around the item shown in the top row
// and moves down to spin; stopping brings it to rest on whole items. Items are made once per
// model entry and only moved, never made again while spinning.
Item {
    id: container

    property Item reel
    property var machine: reel ? reel.slotMachineRef : null
    property var sourceModel: reel && reel.model ? reel.model : (machine ? machine.model : null)
    property Component itemDelegate: reel && reel.delegate ? reel.delegate
                                                           : (machine ? machine.delegate : null)
    // The entries the items are made from: an array, a number or a list model.
    property var entries: []
    readonly property int count: repeater.count
    property int firstItemIndex: 0
    property real itemHeight: 0
    // The delegate's own width of the first item, before items without one get the reel's.
    property real firstItemNaturalWidth: 0
    readonly property int rowCount: machine ? machine.rowCount : 3
    readonly property real velocity: machine && machine.spinVelocity > 0 ? machine.spinVelocity
                                                                         : 500

    // "idle", "spinning" or "stopping".
    property string phase: "idle"
    readonly property bool spinning: phase !== "idle"

    signal spinStarted
    signal stopped

    // What the running move does when it ends: "spin", "align", "travel" or "settle".
    property string __move: ""
    // The stop target (-1 for the nearest item) and the time still to spend before settling.
    property int __target: -1
    property real __remaining: 0
    property bool __hasSpun: false
    // The model the items were last made from.
    property var __builtFrom: undefined

    function __mod(value, n) {
        return n > 0 ? ((value % n) + n) % n : 0
    }

    function __canMove() {
        return count > rowCount && itemHeight > 0
    }

    function __duration(distance) {
        return Math.round(1000 / velocity * distance)
    }

    function __settleDuration() {
        return Math.round(3500 / velocity * itemHeight)
    }

    // Rebuilds the items from the model; a slot machine model is shuffled again.
    function updateModel() {
        var model = sourceModel
        __builtFrom = model
        if (model && model.__isSlotMachineModel === true
                && typeof model.createItems === "function")
            entries = model.createItems()
        else
            entries = model === null || model === undefined ? [] : model
        firstItemIndex = __mod(firstItemIndex, count)
        layout()
    }

    // Visible rows show the items from the first one down; the others wait above them.
    function layout() {
        var n = count
        y = 0
        for (var i = 0; i < n; ++i) {
            var item = repeater.itemAt(__mod(firstItemIndex + i, n))
            if (item)
                item.y = (i < rowCount ? i : i - n) * itemHeight
        }
    }

    // Makes the items when the reel's model is not the one they were made from.
    function syncModel() {
        if (machine && sourceModel !== __builtFrom)
            updateModel()
    }

    function itemIndexAt(row) {
        return count > 0 ? __mod(firstItemIndex + row, count) : -1
    }

    function itemAt(row) {
        return count > 0 ? repeater.itemAt(itemIndexAt(row)) : null
    }

    function itemDataAt(row) {
        var index = itemIndexAt(row)
        if (index < 0)
            return null
        if (Array.isArray(entries))
            return entries[index]
        if (typeof entries === "number")
            return index
        if (entries && typeof entries.get === "function")
            return entries.get(index)
        return null
    }

    function __startMove(kind, distance, duration, settle) {
        __move = kind
        moveAnimation.stop()
        moveAnimation.from = y
        moveAnimation.to = y + distance
        moveAnimation.duration = duration
        moveAnimation.easing.type = settle ? Easing.OutBack : Easing.Linear
        moveAnimation.easing.overshoot = 1
        moveAnimation.start()
    }

    // Takes over the items passed while moving: the top row now shows the item that moved
    // into it.
    function __settlePosition() {
        if (itemHeight > 0)
            firstItemIndex = __mod(firstItemIndex - Math.round(y / itemHeight), count)
        layout()
    }

    function startSpin() {
        phase = "spinning"
        if (!__hasSpun) {
            __hasSpun = true
            spinStarted()
        }
        __spinStep()
    }

    function __spinStep() {
        layout()
        if (!__canMove())
            return // nothing to move; a stop ends at once
        var distance = (count - rowCount) * itemHeight
        __startMove("spin", distance, __duration(distance), false)
    }

    // Stops on the nearest whole item (target -1) or, after at least minimumDelay ms, with
    // the target item in the top row.
    function stopAt(target, minimumDelay) {
        if (phase === "stopping")
            return
        if (phase === "idle") {
            if (target >= 0)
                setFirstItemIndex(target)
            stopped()
            return
        }
        phase = "stopping"
        __target = target
        __remaining = minimumDelay
        moveAnimation.stop()
        if (!__canMove()) {
            __finishStop()
            return
        }
        var distance = Math.ceil(y / itemHeight) * itemHeight - y
        __remaining -= __duration(distance)
        if (distance > 0)
            __startMove("align", distance, __duration(distance), false)
        else
            __moveEnded("align")
    }

    function __decide() {
        var n = count, rows = rowCount, h = itemHeight
        var settle = __settleDuration()
        if (__target < 0
                || (__remaining - settle < 0 && firstItemIndex === __mod(__target + 1, n))) {
            __remaining -= settle
            __startMove("settle", h, settle, true)
            return
        }
        var limit = (n - rows) * h
        var row = __mod(__target - firstItemIndex, n)
        var distance
        if (row < rows) {
            distance = (rows - row) * h
        } else {
            var offset = __mod(firstItemIndex - __target, n)
            var toTarget = (offset - 1) * h
            if (__remaining - __duration(toTarget) - settle < 0)
                distance = toTarget
            else
                distance = Math.min((offset + rows) * h, limit)
        }
        distance = Math.min(distance, limit)
        if (distance <= 0) {
            __decide()
            return
        }
        __remaining -= __duration(distance)
        __startMove("travel", distance, __duration(distance), false)
    }

    function __moveEnded(kind) {
        __settlePosition()
        if (kind === "spin") {
            if (phase === "spinning")
                __spinStep()
        } else if (kind === "settle") {
            __finishStop()
        } else {
            __decide()
        }
    }

    function __finishStop() {
        moveAnimation.stop()
        __move = ""
        phase = "idle"
        __target = -1
        stopped()
    }

    // Shows the item in the top row: a spinning reel goes on from there, a stopping one
    // stops there at once.
    function setFirstItemIndex(index) {
        if (count === 0)
            return
        if (phase === "spinning") {
            moveAnimation.stop()
            firstItemIndex = __mod(index - rowCount, count)
            y = 0
            firstItemIndex = __mod(firstItemIndex + rowCount, count)
            __spinStep()
        } else if (phase === "stopping") {
            firstItemIndex = __mod(index, count)
            layout()
            __finishStop()
        } else {
            firstItemIndex = __mod(index, count)
            layout()
        }
    }

    // A new item height realigns the column on whole items; a stop in progress ends at once.
    function __itemHeightChanged(newHeight) {
        var oldHeight = itemHeight
        moveAnimation.stop()
        if (oldHeight > 0 && count > 0)
            firstItemIndex = __mod(firstItemIndex - Math.round(y / oldHeight), count)
        itemHeight = newHeight
        if (phase === "stopping") {
            if (__target >= 0)
                firstItemIndex = __mod(__target, count)
            layout()
            __finishStop()
        } else if (phase === "spinning") {
            __spinStep()
        } else {
            layout()
        }
    }

    function __itemAdded(index, item) {
        if (index === 0)
            firstItemNaturalWidth = item.width
        if (item.width === 0)
            item.width = Qt.binding(function () { return container.width })
        if (item.height === 0 && machine && machine.defaultItemHeight > 0)
            item.height = Qt.binding(function () { return container.machine.defaultItemHeight })
        if (index === 0) {
            if (machine)
                machine.__itemHeightKnown(container, item.height)
            item.heightChanged.connect(function () {
                if (repeater.itemAt(0) === item && item.height !== container.itemHeight)
                    container.__itemHeightChanged(item.height)
            })
            itemHeight = item.height
        }
    }

    width: reel && reel.width > 0 ? reel.width : (machine ? machine.__defaultReelWidth : 0)

    onSourceModelChanged: syncModel()

    Repeater {
        id: repeater
        model: container.entries
        delegate: container.itemDelegate
        onItemAdded: container.__itemAdded(index, item)
        onCountChanged: {
            container.firstItemIndex = container.__mod(container.firstItemIndex, count)
            container.layout()
        }
    }

    NumberAnimation {
        id: moveAnimation
        target: container
        property: "y"
        onFinished: container.__moveEnded(container.__move)
    }
}
