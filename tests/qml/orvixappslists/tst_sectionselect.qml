import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// The A to Z index beside a list: letters folded from their accents or kept apart, and a finger
// moving over the column positions the list.
Item {
    id: root
    width: 400
    height: 520

    Component {
        id: listComponent
        Item {
            property alias list: list
            property alias select: select
            anchors.fill: parent
            AppListView {
                id: list
                section.property: "name"
                section.criteria: ViewSection.FirstCharacter
                delegate: SimpleRow {}
            }
            SectionSelect {
                id: select
                target: list
            }
        }
    }

    SignalSpy {
        id: selectedSpy
        signalName: "selected"
    }

    TestCase {
        name: "SectionSelect"
        when: windowShown

        function init() {
            Theme.platform = "android"
        }

        function cleanup() {
            selectedSpy.clear()
            selectedSpy.target = null
            Theme.reset()
        }

        function rows(names) {
            var result = []
            for (var i = 0; i < names.length; i++)
                result.push({ name: names[i], text: names[i] })
            return result
        }

        function test_letters_data() {
            // Sorted by name: plain letters first, then the accented ones.
            var names = ["Anna", "Bert", "Zoe", "Äda", "Ärne", "édith", "Émile"]
            return [
                { tag: "folded", names: names, ignoreDiacritics: true, caseSensitive: false,
                  expected: { "A": 0, "B": 1, "Z": 2, "E": 5 } },
                { tag: "kept apart", names: names, ignoreDiacritics: false, caseSensitive: false,
                  expected: { "A": 0, "B": 1, "Z": 2, "Ä": 3, "É": 5 } },
                { tag: "case sensitive", names: names, ignoreDiacritics: true, caseSensitive: true,
                  expected: { "A": 0, "B": 1, "Z": 2, "e": 5, "E": 6 } },
                { tag: "accent first", names: ["Äda", "Anna"], ignoreDiacritics: true,
                  caseSensitive: false, expected: { "A": 0 } },
                { tag: "empty values skipped", names: ["", "Bert"], ignoreDiacritics: true,
                  caseSensitive: false, expected: { "B": 1 } }
            ]
        }

        function test_letters(data) {
            var holder = createTemporaryObject(listComponent, root)
            var select = holder.select
            select.ignoreDiacritics = data.ignoreDiacritics
            select.caseSensitive = data.caseSensitive
            holder.list.model = rows(data.names)
            select.update()
            compare(JSON.stringify(select.sectionModel), JSON.stringify(data.expected))
        }

        function test_withoutTarget() {
            var select = createTemporaryObject(Qt.createComponent("data/LooseSectionSelect.qml"), root)
            select.update()
            compare(JSON.stringify(select.sectionModel), "{}")
        }

        // A new model is indexed on its own on the next turn of the event loop.
        function test_autoUpdate() {
            var holder = createTemporaryObject(listComponent, root)
            holder.list.model = rows(["Carl", "Dora"])
            tryVerify(function () { return holder.select.sectionModel["D"] === 1 })
            holder.select.autoUpdate = false
            holder.list.model = rows(["Eve"])
            wait(50)
            compare(holder.select.sectionModel["D"], 1)
        }

        // The finger goes down on B and moves to D: each present letter positions the list; the
        // absent C is skipped.
        function test_dragOverLetters() {
            var names = []
            var letters = ["A", "B", "D", "F"]
            for (var l = 0; l < letters.length; l++)
                for (var i = 0; i < 12; i++)
                    names.push(letters[l] + "name " + i)
            var holder = createTemporaryObject(listComponent, root)
            holder.list.model = rows(names)
            var select = holder.select
            select.update()
            waitForRendering(holder.list)
            selectedSpy.target = select
            var cell = select.__cellHeight
            verify(cell > 0)
            var x = select.width / 2
            mousePress(select, x, cell * 1.5)
            mouseMove(select, x, cell * 2.5, 10)
            mouseMove(select, x, cell * 3.5, 10)
            mouseRelease(select, x, cell * 3.5)
            compare(selectedSpy.count, 2)
            compare(selectedSpy.signalArguments[0][0], "B")
            compare(selectedSpy.signalArguments[0][1], 12)
            compare(selectedSpy.signalArguments[1][0], "D")
            compare(selectedSpy.signalArguments[1][1], 24)
            var top = holder.list.getScrollPosition()
            compare(top.index, 24)
        }
    }
}
