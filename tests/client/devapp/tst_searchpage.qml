import QtQuick 2.12
import QtQuick.Window 2.12
import QtTest 1.12
import Zento 3.0
import "../../../live/client/qml/qml/DevApp"
import "../../../live/client/qml/qml/DevApp/searchtext.js" as SearchText

// The search screen over a fixture catalogue: clean-up, patterns and the result list.
Item {
    id: root
    width: 480
    height: 800

    property var loadedExamples: []
    function loadExample(example) { loadedExamples.push(example.id) }
    function loadDemo(demo) { }
    function loadDemoInQtCreator(demo) { }
    property QtObject devAppIn: QtObject { property string tags: "" }

    LogicHelper {
        id: exampleData
        catalogueLocation: Qt.resolvedUrl("fixture/")
    }

    NavigationStack {
        id: stack
        anchors.fill: parent
        SearchPage { id: searchPage }
    }

    TestCase {
        id: testCase
        name: "SearchPage"
        when: windowShown

        function init() {
            root.loadedExamples = []
            tryCompare(stack, "depth", 1)
            searchPage.searchField.text = ""
        }

        function cleanup() {
            while (stack.depth > 1)
                stack.pop()
        }

        function resultIds() {
            var list = []
            for (var i = 0; i < searchPage.results.count; i++)
                list.push(searchPage.results.get(i).id)
            return searchPage.searching ? list : []
        }

        function test_clean_data() {
            return [
                {tag: "ends", text: "  map  ", expected: "map"},
                {tag: "between words", text: "  map    view ", expected: "map view"},
                {tag: "tab between words", text: "map\t \tview", expected: "map\tview"},
                {tag: "next to non-word", text: "card , swipe", expected: "cardswipe"},
                {tag: "removed characters", text: "a-b!c$d%e^f&g*h(i)j_k+l|m~n=o`p{q}r[s]t:u/v;w<x>y?z,.@#",
                 expected: "abcdefghijklmnopqrstuvwxyz"},
                {tag: "backslash stays", text: "C:\\path", expected: "C\\path"},
                {tag: "three d", text: " 3d ", expected: "3d"}
            ]
        }

        function test_clean(data) {
            compare(SearchText.clean(data.text), data.expected)
        }

        function test_patterns_data() {
            return [
                {tag: "one word", text: "nav", textPattern: "(nav)", tagsPattern: "(,?\\w*nav\\w*,?)"},
                {tag: "two words", text: "map view", textPattern: "(map)|(view)",
                 tagsPattern: "(,?\\w*map\\w*,?)|(,?\\w*view\\w*,?)"},
                {tag: "backslash escaped", text: "\\d\\d\\d", textPattern: "(\\\\d\\\\d\\\\d)",
                 tagsPattern: "(,?\\w*\\\\d\\\\d\\\\d\\w*,?)"}
            ]
        }

        function test_patterns(data) {
            compare(SearchText.textPattern(data.text), data.textPattern)
            compare(SearchText.tagsPattern(data.text), data.tagsPattern)
        }

        function test_search_data() {
            return [
                {tag: "two letters", text: "ap", expected: [], searching: false,
                 hint: "Start typing keywords to search for components, examples or demos."},
                {tag: "3d searches", text: "3d", expected: ["scene3d", "3d-basic"], searching: true},
                {tag: "nav finds navigation tags", text: "nav",
                 expected: ["navigationstack", "time-tracking", "navigationstack-basic"], searching: true},
                {tag: "two words with extra blanks", text: "  card    swipe ",
                 expected: ["appcard", "appcard-basic", "appcard-swipeable-basic"], searching: true},
                {tag: "tags only", text: "purchase", expected: ["store-basic"], searching: true},
                {tag: "regex characters removed", text: "(bracket]", expected: ["appbutton"], searching: true},
                {tag: "only regex characters", text: ".*+?", expected: [], searching: false,
                 hint: "Start typing keywords to search for components, examples or demos."},
                {tag: "backslash literal", text: "\\path", expected: ["appbutton"], searching: true},
                {tag: "escape sequence literal", text: "\\d\\d\\d", expected: [], searching: true,
                 hint: "Nothing found."},
                {tag: "trailing backslash", text: "button\\", expected: [], searching: true,
                 hint: "Nothing found."},
                {tag: "nothing", text: "zebra", expected: [], searching: true, hint: "Nothing found."}
            ]
        }

        function test_search(data) {
            searchPage.searchField.text = data.text
            compare(searchPage.searching, data.searching)
            if (data.searching)
                tryCompare(searchPage.results, "count", data.expected.length)
            compare(resultIds(), data.expected)
            var list = findChild(searchPage, "resultList")
            tryCompare(list, "count", data.expected.length)
            if (data.hint !== undefined)
                compare(findChild(searchPage, "emptyText").text, data.hint)
        }

        // Where an item lies in the window, checked to be inside it.
        function windowRect(item) {
            var origin = item.mapToItem(null, 0, 0)
            var rect = Qt.rect(origin.x, origin.y, item.width, item.height)
            verify(rect.width > 0 && rect.height > 0, item.objectName + " has a size")
            verify(rect.x >= 0 && rect.y >= 0 && rect.x + rect.width <= root.Window.width
                   && rect.y + rect.height <= root.Window.height,
                   item.objectName + " inside the window")
            return rect
        }

        function test_fieldStaysTypeable_data() {
            return [
                {tag: "no result", text: "zebra", count: 0},
                {tag: "one result", text: "purchase", count: 1},
                {tag: "many results", text: "card", count: 3}
            ]
        }

        // Typed through the window: the results list lies under the field, which stays
        // visible and takes the next keys.
        function test_fieldStaysTypeable(data) {
            var field = searchPage.searchField
            var list = findChild(searchPage, "resultList")
            mouseClick(field)
            tryVerify(function () { return field.activeFocus })
            for (var i = 0; i < data.text.length; ++i)
                keyClick(data.text[i])
            compare(field.text, data.text)
            tryCompare(list, "count", data.count)
            waitForRendering(list)

            var fieldRect = windowRect(field)
            var listRect = windowRect(list)
            verify(listRect.y >= fieldRect.y + fieldRect.height, "the list starts below the field")
            compare(listRect.y + listRect.height, root.Window.height)
            for (var row = 0; row < list.contentItem.children.length; ++row) {
                var item = list.contentItem.children[row]
                if (item.visible && item.height > 0)
                    verify(item.mapToItem(null, 0, 0).y >= listRect.y, "rows stay below the field")
            }

            // A click on the field still reaches it, and it takes the next keys.
            mouseClick(field)
            keyClick(Qt.Key_Backspace)
            compare(field.text, data.text.slice(0, -1))
            keyClick(data.text[data.text.length - 1])
            compare(field.text, data.text)
            compare(stack.depth, 1)
            compare(root.loadedExamples, [])
        }

        // A search without a result says so where the results would be: the hint is shown, not
        // faded out, inside the result area.
        function test_nothingMatchedIsShown() {
            searchPage.searchField.text = "zebra"
            var list = findChild(searchPage, "resultList")
            tryCompare(list, "count", 0)
            var hint = findChild(searchPage, "emptyText")
            compare(hint.text, "Nothing found.")
            var opacity = 1
            for (var item = hint; item; item = item.parent) {
                verify(item.visible, "the hint and its parents are visible: " + item)
                opacity *= item.opacity
            }
            verify(opacity > 0.2, "the hint is not faded out: " + opacity)
            var hintRect = windowRect(hint)
            var listRect = windowRect(list)
            verify(hintRect.y >= listRect.y && hintRect.y + hintRect.height <= listRect.y + listRect.height,
                   "the hint lies in the result area")
        }

        function test_externalTags() {
            root.devAppIn.tags = "card,swipe"
            try {
                compare(searchPage.searchField.text, "card swipe")
                verify(!searchPage.searchField.enabled)
                verify(!findChild(searchPage, "clearButton").visible)
                tryCompare(searchPage.results, "count", 3)
            } finally {
                root.devAppIn.tags = ""
            }
            verify(searchPage.searchField.enabled)
        }

        function test_clearButtonOnDesktop() {
            var clear = findChild(searchPage, "clearButton")
            verify(!clear.visible)
            searchPage.searchField.text = "card"
            tryCompare(clear, "opacity", 1)
            verify(clear.visible)
            mouseClick(clear)
            compare(searchPage.searchField.text, "")
            tryCompare(clear, "visible", false)
        }

        function test_sections() {
            compare(searchPage.sectionTitle("example"), "Examples")
            compare(searchPage.sectionTitle("demo"), "Demos")
            compare(searchPage.sectionTitle("component"), "Components")
            ignoreWarning("Unknown section: other")
            searchPage.sectionTitle("other")
        }

        function test_selectRuns() {
            searchPage.searchField.text = "AppButton"
            var list = findChild(searchPage, "resultList")
            tryVerify(function () { return findChild(list, "resultRow_appbutton-basic") !== null })
            mouseClick(findChild(list, "resultRow_appbutton-basic"))
            compare(root.loadedExamples, ["appbutton-basic"])
        }

        function test_selectEntries() {
            // A component with one runnable example runs it.
            searchPage.selectEntry(exampleData.components.get(exampleData.components.indexOf("scene3d")))
            compare(root.loadedExamples, ["3d-basic"])
            // An example that does not run here shows its details.
            searchPage.selectEntry(exampleData.examples.get(exampleData.examples.indexOf("store-basic")))
            tryCompare(stack, "depth", 2)
            compare(stack.currentPage.objectName, "componentsDetailViewPage")
            compare(stack.currentPage.title, "Store Example")
            stack.pop()
            tryCompare(stack, "depth", 1)
            // A demo shows its details.
            searchPage.selectEntry(exampleData.demos.get(0))
            tryCompare(stack, "depth", 2)
            compare(stack.currentPage.objectName, "demoDetailsPage")
            stack.pop()
            tryCompare(stack, "depth", 1)
            // Several examples: the choice.
            searchPage.selectEntry(exampleData.components.get(exampleData.components.indexOf("appcard")))
            var modal = findChild(searchPage, "examplesModal")
            verify(modal.visible)
            modal.close()
            tryCompare(modal, "visible", false)
            // Logged as errors; nothing opens.
            searchPage.selectEntry({"type": "component", "id": "x"})
            searchPage.selectEntry({"type": "other"})
            compare(root.loadedExamples, ["3d-basic"])
            compare(stack.depth, 1)
        }
    }
}
