import QtQuick 2.12
import QtTest 1.12

// The start screen's own section header and swipeable row.
Item {
    id: root
    width: 400
    height: 300

    TestCase {
        id: testCase
        name: "ListParts"
        when: windowShown

        SignalSpy { id: rightShownSpy; signalName: "rightOptionShown" }
        SignalSpy { id: selectedSpy; signalName: "clicked" }

        function createRow(y) {
            var component = Qt.createComponent("qrc:/qml/components/CustomSwipeOptionsContainer.qml")
            compare(component.status, Component.Ready, component.errorString())
            var row = createTemporaryObject(component, root, { "width": root.width, "y": y })
            var content = createTemporaryQmlObject(
                        "import QtQuick 2.12; Rectangle { width: 400; height: 50; color: 'grey';"
                        + " signal clicked; MouseArea { anchors.fill: parent;"
                        + " onClicked: parent.clicked() } }", row)
            row.content = [content]
            var option = createTemporaryQmlObject(
                        "import QtQuick 2.12; Rectangle { width: 80; color: 'red' }", row)
            row.rightOption = option
            return { "row": row, "content": content }
        }

        function test_section() {
            var component = Qt.createComponent("qrc:/qml/components/CustomSimpleSection.qml")
            compare(component.status, Component.Ready, component.errorString())
            var section = createTemporaryObject(component, root, { "title": "Project Cache" })
            compare(section.textItem.text, "Project Cache")
            verify(section.textItem.visible)
            verify(section.height > 0)
            section.title = ""
            verify(!section.textItem.visible)
        }

        // The pointer travels the drag threshold before the row moves, so the row moves about
        // 20 pixels less than the pointer; the trash option is 80 wide.
        function test_swipe_data() {
            return [
                { tag: "less than half", distance: -45, open: false, shown: 0 },
                { tag: "more than half", distance: -75, open: true, shown: 1 },
                { tag: "towards the missing left option", distance: 60, open: false, shown: 0 }
            ]
        }

        function test_swipe(data) {
            var made = createRow(0)
            compare(made.row.height, 50)
            rightShownSpy.clear()
            rightShownSpy.target = made.row
            mouseDrag(made.row, 200, 25, data.distance, 0, Qt.LeftButton, Qt.NoModifier, 20)
            // The row comes to rest, open or closed, however long its snap takes.
            tryVerify(function () {
                return made.row.isRight === data.open && !made.row.isLeft
                        && rightShownSpy.count === data.shown
            }, 20000)
            compare(made.row.isRight, data.open)
            compare(rightShownSpy.count, data.shown)
            // An open row is not selected by a tap; it closes again on hideOptions().
            selectedSpy.clear()
            selectedSpy.target = made.content
            mouseClick(made.row, 100, 25)
            compare(selectedSpy.count, data.open ? 0 : 1)
            made.row.hideOptions()
            tryCompare(made.row, "isRight", false)
        }

        function test_rowsOutsideAListStayOpen() {
            var one = createRow(0), two = createRow(60)
            one.row.showRightOption()
            tryCompare(one.row, "isRight", true)
            rightShownSpy.clear()
            rightShownSpy.target = two.row
            two.row.showRightOption()
            tryCompare(rightShownSpy, "count", 1, 20000)
            verify(two.row.isRight)
            verify(one.row.isRight)
        }
    }
}
