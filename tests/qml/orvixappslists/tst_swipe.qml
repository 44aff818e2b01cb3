import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// Options behind list rows, opened by real swipes.
Item {
    id: root
    width: 400
    height: 600

    Component {
        id: listComponent
        AppListView {
            model: 10
            delegate: SwipeOptionsContainer {
                id: container
                objectName: "container" + index
                SimpleRow { text: "Row " + index }
                leftOption: SwipeButton { text: "Keep"; width: 80 }
                rightOption: SwipeButton { text: "Delete"; width: 100 }
            }
        }
    }

    SignalSpy { id: rightSpy; signalName: "rightOptionShown" }
    SignalSpy { id: leftSpy; signalName: "leftOptionShown" }

    TestCase {
        name: "SwipeOptions"
        when: windowShown

        function init() {
            Theme.platform = "android"
        }

        function cleanup() {
            rightSpy.clear()
            rightSpy.target = null
            leftSpy.clear()
            leftSpy.target = null
            Theme.reset()
        }

        function swipe(item, distance) {
            var y = item.height / 2
            var x = distance < 0 ? item.width - 20 : 20
            var steps = 10
            mousePress(item, x, y)
            for (var i = 1; i <= steps; i++)
                mouseMove(item, x + distance * i / steps, y, 10)
            mouseRelease(item, x + distance, y)
        }

        function createList() {
            var list = createTemporaryObject(listComponent, root)
            waitForRendering(list)
            return list
        }

        function test_snap_data() {
            return [
                { tag: "left past half of the right option", distance: -70, x: -100, right: 1, left: 0 },
                { tag: "left short of half", distance: -40, x: 0, right: 0, left: 0 },
                { tag: "right past half of the left option", distance: 60, x: 80, right: 0, left: 1 },
                { tag: "overshoot beyond the option", distance: -200, x: -100, right: 1, left: 0 }
            ]
        }

        function test_snap(data) {
            var list = createList()
            var row = list.itemAtIndex(1)
            rightSpy.target = row
            leftSpy.target = row
            swipe(row, data.distance)
            tryCompare(row, "isSwiping", false)
            tryVerify(function () { return !row.isSwiping && (data.x === 0 || row.isSnapped) })
            tryCompare(row, "rightSwipeDistance", Math.max(0, -data.x))
            compare(row.leftSwipeDistance, Math.max(0, data.x))
            compare(rightSpy.count, data.right)
            compare(leftSpy.count, data.left)
            compare(row.isRight, data.x < 0)
            compare(row.isLeft, data.x > 0)
        }

        // Opening a second row closes the first; pressing a third row closes the second.
        function test_onlyOneOpen() {
            var list = createList()
            var first = list.itemAtIndex(0)
            var second = list.itemAtIndex(2)
            var third = list.itemAtIndex(4)
            swipe(first, -80)
            tryCompare(first, "isSnapped", true)
            swipe(second, 80)
            tryCompare(second, "isSnapped", true)
            tryCompare(first, "rightSwipeDistance", 0)
            verify(!first.isRight)
            mousePress(third, 20, third.height / 2)
            tryCompare(second, "leftSwipeDistance", 0)
            mouseRelease(third, 20, third.height / 2)
        }

        // While an option shows, the row itself takes no clicks; the option's button closes it.
        function test_buttonHidesOptions() {
            var list = createList()
            var row = list.itemAtIndex(1)
            var simpleRow = row.content
            var selected = createTemporaryObject(selectedSpyComponent, root, { target: simpleRow })
            row.showRightOption()
            tryCompare(row, "isSnapped", true)
            mouseClick(row, 20, row.height / 2)
            compare(selected.count, 0)
            var clicked = createTemporaryObject(clickedSpyComponent, root, { target: row.rightOption })
            mouseClick(row.rightOption)
            compare(clicked.count, 1)
            tryCompare(row, "rightSwipeDistance", 0)
            tryCompare(row, "isSnapped", false)
            mouseClick(row, 20, row.height / 2)
            compare(selected.count, 1)
        }

        Component { id: selectedSpyComponent; SignalSpy { signalName: "selected" } }
        Component { id: clickedSpyComponent; SignalSpy { signalName: "clicked" } }
    }
}
