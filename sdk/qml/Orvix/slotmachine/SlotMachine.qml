import QtQuick 2.12
import "../core/childorder.js" as ChildOrder

// A row of reels of symbols that spin and stop on whole items, as in a casino slot machine.
// Reels are declared as SlotMachineReel children or made from reelCount; their items come
// from the model and delegate of the reel or of the machine.
Item {
    id: slotMachine

    readonly property alias spinning: internal.spinning
    readonly property alias stopping: internal.stopping
    property alias reelsAnchors: reelRow.anchors
    property alias reelsX: reelRow.x
    property alias reelsY: reelRow.y
    property real defaultItemHeight: 0
    property real defaultReelWidth: 0
    property real spinVelocity: 500
    property int reelStopDelay: 250
    property int rowCount: 3
    property int reelCount: 3
    property var model
    property Component delegate
    // Declared reels stand in the row in their order; other declared items go to the machine.
    default property alias __declared: reelRow.data

    signal spinStarted
    signal spinEnded
    signal reelStopped(int index)

    // The width of reels without one of their own.
    readonly property real __defaultReelWidth: {
        if (defaultReelWidth > 0)
            return defaultReelWidth
        var reels = internal.reels
        if (reels.length === 0)
            return 0
        return reels[0].width > 0 ? reels[0].width : reels[0].__container.firstItemNaturalWidth
    }

    clip: true
    implicitWidth: reelRow.width
    implicitHeight: rowCount * defaultItemHeight

    function spin(stopInterval) {
        if (internal.spinning || internal.stopping)
            return
        var reels = internal.reels
        if (reels.length === 0) {
            console.warn("SlotMachine::spin(): the slot machine has no reels")
            return
        }
        for (var i = 0; i < reels.length; ++i) {
            if (reels[i].__container.count <= rowCount) {
                console.warn("SlotMachine::spin(): reel", i, "has", reels[i].__container.count,
                             "items, it needs more than the", rowCount, "visible rows")
                return
            }
        }
        internal.stoppedCount = 0
        internal.stopPositions = null
        internal.spinning = true
        for (i = 0; i < reels.length; ++i)
            reels[i].__container.startSpin()
        spinStarted()
        if (stopInterval > 0) {
            autoStopTimer.interval = stopInterval
            autoStopTimer.start()
        }
    }

    function stop() {
        if (!internal.spinning || internal.stopping)
            return
        autoStopTimer.stop()
        internal.stopping = true
        internal.nextToStop = 0
        internal.stopNext()
        if (internal.stopping && internal.nextToStop < internal.reels.length)
            staggerTimer.start()
    }

    function stopAt(stopPositions) {
        if (!internal.spinning || internal.stopping)
            return
        var reels = internal.reels
        if (reels.length === 0)
            return
        if (!stopPositions || stopPositions.length !== reels.length) {
            console.warn("SlotMachine::stopAt(): expected one stop position per reel,",
                         reels.length, "in all; got", stopPositions ? stopPositions.length : 0)
            return
        }
        var positions = []
        for (var i = 0; i < reels.length; ++i) {
            var position = stopPositions[i]
            var count = reels[i].__container.count
            if (typeof position !== "number" || Math.floor(position) !== position
                    || position < 0 || position >= count) {
                console.warn("SlotMachine::stopAt(): stop position", position, "of reel", i,
                             "is not an item index from 0 to", count - 1)
                return
            }
            positions.push(position)
        }
        autoStopTimer.stop()
        internal.stopping = true
        internal.stopPositions = positions
        reels[0].__container.stopAt(positions[0], 0)
    }

    function addReel(reel) {
        return insertReel(internal.reels.length, reel)
    }

    function insertReel(index, reel) {
        var created = false
        if (reel && typeof reel.createObject === "function") {
            reel = reel.createObject(reelRow)
            created = true
        }
        if (reel && reel.__isSlotMachineReel === true && reel.slotMachineRef
                && reel.slotMachineRef !== null) {
            console.warn("SlotMachine::insertReel(): you cannot add a reel to multiple SlotMachines")
            return null
        }
        if (!reel || reel.__isSlotMachineReel !== true || typeof index !== "number"
                || index < 0 || index > internal.reels.length) {
            console.warn("SlotMachine::insertReel(): invalid argument")
            if (created && reel) {
                reel.parent = null
                reel.destroy()
            }
            return null
        }
        var reels = internal.reels.slice()
        reels.splice(index, 0, reel)
        internal.reels = reels
        reel.parent = reelRow
        internal.adopt(reel)
        internal.layoutReels()
        if (!internal.updatingCount)
            internal.setReelCount(reels.length)
        return reel
    }

    function getReel(reelIndex) {
        return internal.reelAt(reelIndex)
    }

    function setFirstItemIndex(reelIndex, itemIndex) {
        var reel = internal.reelAt(reelIndex)
        if (reel)
            reel.__container.setFirstItemIndex(itemIndex)
    }

    function getItemIndex(reelIndex, rowIndex) {
        var reel = internal.reelAt(reelIndex)
        return reel ? reel.__container.itemIndexAt(rowIndex) : null
    }

    function getItem(reelIndex, rowIndex) {
        var reel = internal.reelAt(reelIndex)
        return reel ? reel.__container.itemAt(rowIndex) : null
    }

    function getItemData(reelIndex, rowIndex) {
        var reel = internal.reelAt(reelIndex)
        return reel ? reel.__container.itemDataAt(rowIndex) : null
    }

    function getModel(reelIndex) {
        var reel = internal.reelAt(reelIndex)
        return reel ? reel.__container.sourceModel : null
    }

    function updateModel(reelIndex) {
        var reel = internal.reelAt(reelIndex)
        if (reel)
            reel.__container.updateModel()
    }

    function updateModels() {
        for (var i = 0; i < internal.reels.length; ++i)
            internal.reels[i].__container.updateModel()
    }

    // The first reel's first item gives the item height when none is set.
    function __itemHeightKnown(container, height) {
        if (defaultItemHeight === 0 && height > 0 && internal.reels.length > 0
                && internal.reels[0].__container === container)
            defaultItemHeight = height
    }

    onReelCountChanged: if (internal.completed && !internal.updatingCount) internal.applyReelCount()

    // A reel given to the machine itself by the program joins the row at its end, as a declared
    // one at the end would.
    onChildrenChanged: {
        if (!internal.completed)
            return
        var kids = children
        for (var i = 0; i < kids.length; ++i) {
            if (internal.isOwnReel(kids[i]))
                kids[i].parent = reelRow
        }
    }

    Component.onCompleted: {
        internal.placeDeclaredItems()
        var declared = internal.reelsIn(reelRow.children)
        internal.updatingCount = true
        for (var i = 0; i < declared.length; ++i)
            addReel(declared[i])
        internal.updatingCount = false
        internal.known = declared
        internal.completed = true
        if (declared.length > 0)
            internal.setReelCount(declared.length)
        else
            internal.applyReelCount()
        if (reelRow.x === 0 && reelRow.y === 0)
            reelRow.anchors.centerIn = slotMachine
    }

    Item {
        id: reelRow
        height: slotMachine.height
        // Followed on the next turn of the event loop: what moves a reel out and back in, and a
        // reel that is being destroyed, are not seen half done.
        onChildrenChanged: {
            if (internal.completed) {
                internal.placeDeclaredItems()
                Qt.callLater(internal.followReels)
            }
        }
    }

    Component.onDestruction: internal.destroying = true

    Timer {
        id: autoStopTimer
        onTriggered: slotMachine.stop()
    }

    // Stops the next reel every reelStopDelay ms.
    Timer {
        id: staggerTimer
        interval: slotMachine.reelStopDelay
        repeat: true
        onTriggered: {
            internal.stopNext()
            if (!internal.stopping || internal.nextToStop >= internal.reels.length)
                stop()
        }
    }

    QtObject {
        id: internal

        property bool completed: false
        property bool destroying: false
        property bool updatingCount: false
        // The reels among the row's children as last seen, in their order there.
        property var known: []
        property bool spinning: false
        property bool stopping: false
        property var reels: []
        property int stoppedCount: 0
        property int nextToStop: 0
        // One position per reel while stopping at given items, else null.
        property var stopPositions: null
        property Component reelComponent: Component {
            SlotMachineReel {}
        }

        function reelAt(index) {
            return typeof index === "number" && index >= 0 && index < reels.length
                    ? reels[index] : null
        }

        function isOwnReel(item) {
            return !!item && item.__isSlotMachineReel === true
                    && (!item.slotMachineRef || item.slotMachineRef === slotMachine)
        }

        function reelsIn(items) {
            var found = []
            for (var i = 0; i < items.length; ++i) {
                if (isOwnReel(items[i]))
                    found.push(items[i])
            }
            return found
        }

        // Items declared in the machine that are no reels stand in the machine, not in the row.
        function placeDeclaredItems() {
            var kids = reelRow.children
            for (var i = kids.length - 1; i >= 0; --i) {
                if (kids[i].__isSlotMachineReel !== true)
                    kids[i].parent = slotMachine
            }
        }

        // Makes the reel one of the machine's, once; a reel added while spinning spins. A reel
        // taken out of the row stays the machine's, and is not followed until it comes back.
        function adopt(reel) {
            if (reel.slotMachineRef === slotMachine)
                return
            reel.slotMachineRef = slotMachine
            reel.__container.widthChanged.connect(layoutReels)
            reel.__container.stopped.connect(function () { reelStopped(reel) })
            reel.__container.syncModel()
            if (spinning)
                reel.__container.startSpin()
            if (spinning && stopping)
                reel.__container.stopAt(-1, 0)
        }

        // Reels placed in the row, taken out of it or moved in it from outside the machine's
        // functions (by the program, or by a reload of the app's files): the machine shows them
        // as it would when loaded with them.
        function followReels() {
            if (destroying)
                return
            var items = reelsIn(reelRow.children)
            var order = ChildOrder.follow(reels, known, items)
            known = items
            if (ChildOrder.same(order, reels))
                return
            reels = order
            for (var i = 0; i < order.length; ++i)
                adopt(order[i])
            layoutReels()
            setReelCount(order.length)
            if (nextToStop > reels.length)
                nextToStop = reels.length
            finishWhenAllStopped()
        }

        function layoutReels() {
            var x = 0
            for (var i = 0; i < reels.length; ++i) {
                reels[i].x = x
                x += reels[i].__container.width
            }
            reelRow.width = x
        }

        function setReelCount(count) {
            updatingCount = true
            slotMachine.reelCount = count
            updatingCount = false
        }

        // Adds or removes reels at the end until there are reelCount of them.
        function applyReelCount() {
            updatingCount = true
            var wanted = Math.max(0, slotMachine.reelCount)
            while (reels.length < wanted)
                slotMachine.addReel(reelComponent)
            while (reels.length > wanted) {
                var reel = reels[reels.length - 1]
                reels = reels.slice(0, reels.length - 1)
                reel.slotMachineRef = null
                reel.parent = null
                reel.destroy()
            }
            layoutReels()
            updatingCount = false
            if (nextToStop > reels.length)
                nextToStop = reels.length
            finishWhenAllStopped()
        }

        function stopNext() {
            if (nextToStop < reels.length)
                reels[nextToStop++].__container.stopAt(-1, 0)
        }

        function reelStopped(reel) {
            var index = reels.indexOf(reel)
            if (!stopping || index < 0)
                return
            slotMachine.reelStopped(stoppedCount)
            ++stoppedCount
            if (stopPositions && index + 1 < reels.length)
                reels[index + 1].__container.stopAt(stopPositions[index + 1],
                                                    slotMachine.reelStopDelay)
            finishWhenAllStopped()
        }

        function finishWhenAllStopped() {
            if (!stopping)
                return
            for (var i = 0; i < reels.length; ++i) {
                if (reels[i].__container.spinning)
                    return
            }
            staggerTimer.stop()
            spinning = false
            stopping = false
            stopPositions = null
            slotMachine.spinEnded()
        }
    }
}
