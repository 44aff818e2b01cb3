import QtQuick 2.12
import QtTest 1.12
import Zento 3.0
import "../../../live/client/qml/qml/DevApp"

// The components and demos screens over a fixture catalogue, driven by clicks: what they show,
// what they launch through the start screen's functions and the usage events they send.
Item {
    id: root
    width: 480
    height: 800

    property var launched: []
    function loadExample(example) { launched.push("example:" + example.id) }
    function loadDemo(demo) { launched.push("demo:" + demo.id) }
    function loadDemoInQtCreator(demo) { launched.push("ide:" + demo.id) }
    property bool qtCreatorAvailable: true

    property var events: []
    QtObject {
        id: tracker
        function trackEventQml(name, properties) {
            root.events.push({"name": name, "properties": JSON.parse(properties)})
        }
    }

    LogicHelper {
        id: exampleData
        catalogueLocation: Qt.resolvedUrl("fixture/")
    }

    Component {
        id: componentsStack
        NavigationStack {
            anchors.fill: parent
            CategoriesPage {}
        }
    }

    Component {
        id: demosStack
        NavigationStack {
            anchors.fill: parent
            DemosPage {}
        }
    }

    Component {
        id: emptyView
        ComponentsEmptyView {
            anchors.fill: parent
        }
    }

    TestCase {
        id: testCase
        name: "CatalogueScreens"
        when: windowShown

        function init() {
            root.launched = []
            root.events = []
            zentoTest.replaceContextProperty("oxTracking", tracker)
        }

        function cleanup() {
            zentoTest.restoreContextProperty("oxTracking")
        }

        function createStack(component) {
            var stack = createTemporaryObject(component, root)
            tryCompare(stack, "depth", 1)
            tryCompare(stack, "transitioning", false)
            waitForRendering(stack)
            return stack
        }

        function click(parentItem, name) {
            var item = null
            tryVerify(function () {
                item = findChild(parentItem, name)
                return item !== null && item.visible && item.width > 0
            }, 5000, name)
            mouseClick(item)
        }

        function lastEvent() {
            return root.events[root.events.length - 1]
        }

        function openCategory(stack, id) {
            click(stack.currentPage, "categoryRow_" + id)
            tryCompare(stack, "depth", 2)
            tryCompare(stack, "transitioning", false)
            return stack.currentPage
        }

        function test_categories() {
            var stack = createStack(componentsStack)
            var list = findChild(stack.currentPage, "categoryList")
            compare(list.count, 3)
            compare(stack.currentPage.title, "Components")
            var page = openCategory(stack, "controls")
            compare(page.objectName, "componentsPage")
            compare(page.title, "Controls")
            compare(root.events[0].name, "LC: Click Component Category")
            compare(root.events[0].properties, {"category": "controls"})
            compare(root.events[1].name, "LC: Components Show List of Examples")
            compare(findChild(page, "componentList").count, 3)
            // Another category (from the left column of a split stack) replaces every page
            // above the first.
            stack.getPage(0).showCategory(exampleData.categories.get(1))
            tryCompare(stack, "transitioning", false)
            compare(stack.depth, 2)
            compare(stack.currentPage.title, "Multimedia & Camera")
        }

        function test_componentWithOneExampleRuns() {
            var stack = createStack(componentsStack)
            var page = openCategory(stack, "multimedia-camera")
            click(page, "componentRow_scene3d")
            compare(root.launched, ["example:3d-basic"])
            var clicked = root.events[root.events.length - 2]
            compare(clicked.name, "LC: Click Components Example")
            compare(clicked.properties, {"category": "multimedia-camera", "example": "3d-basic"})
            compare(lastEvent().properties,
                    {"button": "Run", "category": "multimedia-camera", "example": "3d-basic"})
        }

        function test_componentWithSeveralExamples() {
            var stack = createStack(componentsStack)
            var page = openCategory(stack, "controls")
            click(page, "componentRow_appcard")
            var modal = findChild(page, "examplesModal")
            verify(modal.visible)
            compare(modal.title, "Examples")
            compare(lastEvent().properties.example, "selection")
            // The example with its own main file.
            click(modal, "exampleRow_appcard-swipeable-basic")
            tryCompare(modal, "visible", false)
            compare(root.launched, ["example:appcard-swipeable-basic"])

            // An example that does not run here opens its details instead.
            click(page, "componentRow_appbutton")
            click(modal, "exampleRow_store-basic")
            tryCompare(stack, "depth", 3)
            compare(stack.currentPage.objectName, "componentsDetailViewPage")
            compare(stack.currentPage.title, "Store Example")
            compare(root.launched, ["example:appcard-swipeable-basic"])
            compare(root.events[root.events.length - 2].properties,
                    {"button": "Details", "category": "controls", "example": "store-basic"})
            compare(lastEvent().name, "LC: Show Example DetailView")
            // No documentation and no source address: both buttons hidden.
            verify(!findChild(stack.currentPage, "docsButton").visible)
            verify(!findChild(stack.currentPage, "sourceButton").visible)
        }

        function test_componentWithoutExamples() {
            var stack = createStack(componentsStack)
            var page = openCategory(stack, "controls")
            click(page, "componentRow_lonely")
            tryCompare(stack, "depth", 3)
            compare(stack.currentPage.title, "Lonely")
            compare(root.events[root.events.length - 2].properties,
                    {"category": "controls", "example": "none"})
            compare(root.launched, [])
        }

        function test_swipeButtons() {
            var opened = []
            var standIn = Qt.createQmlObject("import QtQuick 2.12; QtObject { property var log; "
                                             + "function openUrl(url) { log.push(String(url)); return true } }", testCase)
            standIn.log = opened
            zentoTest.setNativeUtils(standIn)
            try {
                var stack = createStack(componentsStack)
                var page = openCategory(stack, "navigation")
                var row = findChild(page, "componentSwipe_navigationstack")
                tryVerify(function () { return row.width > 0 })
                mouseDrag(row, row.width - 10, row.height / 2, -row.width / 2, 0)
                tryCompare(row, "isSnapped", true)
                verify(row.isRight)
                click(row, "docsButton")
                compare(opened, ["https://docs.invalid/navigationstack-example"])
                compare(lastEvent().properties,
                        {"button": "Docs", "category": "navigation", "example": "navigationstack-basic"})
            } finally {
                zentoTest.setNativeUtils(null)
            }
        }

        function test_swipeButtonsNeedAnAddress_data() {
            return [
                {tag: "no address", category: "controls", component: "appbutton", sourceBase: "",
                 docs: false, source: false},
                {tag: "source address set", category: "controls", component: "appbutton",
                 sourceBase: "https://src.invalid/", docs: false, source: true,
                 opens: "https://src.invalid/appexamples/components/controls/appbutton/Example.qml",
                 example: "appbutton-basic"},
                {tag: "documentation only", category: "navigation", component: "navigationstack",
                 sourceBase: "", docs: true, source: false},
                {tag: "no examples", category: "controls", component: "lonely",
                 sourceBase: "https://src.invalid/", docs: false, source: false}
            ]
        }

        // A swipe shows only the buttons that have an address to open; with none, the row does
        // not open at all.
        function test_swipeButtonsNeedAnAddress(data) {
            var opened = []
            var standIn = Qt.createQmlObject("import QtQuick 2.12; QtObject { property var log; "
                                             + "function openUrl(url) { log.push(String(url)); return true } }", testCase)
            standIn.log = opened
            zentoTest.setNativeUtils(standIn)
            exampleData.sourceCodeBaseUrl = data.sourceBase
            exampleData.init()
            try {
                var stack = createStack(componentsStack)
                var page = openCategory(stack, data.category)
                var row = findChild(page, "componentSwipe_" + data.component)
                tryVerify(function () { return row.width > 0 })
                mouseDrag(row, row.width - 10, row.height / 2, -row.width / 2, 0)
                if (data.docs || data.source) {
                    tryCompare(row, "isSnapped", true)
                    verify(row.isRight)
                } else {
                    tryCompare(row, "isSwiping", false)
                    verify(!row.isRight)
                }
                var docs = findChild(row, "docsButton")
                var source = findChild(row, "sourceButton")
                compare(docs.visible, data.docs)
                compare(source.visible, data.source)
                if (!data.source)
                    return
                // Revealed in full inside the window.
                var origin = source.mapToItem(null, 0, 0)
                verify(origin.x >= 0 && origin.x + source.width <= root.width)
                verify(origin.y >= 0 && origin.y + source.height <= root.height)
                mouseClick(source)
                compare(opened, [data.opens])
                compare(lastEvent().properties, {"button": "Sources", "category": data.category,
                                                 "example": data.example})
            } finally {
                zentoTest.setNativeUtils(null)
                exampleData.sourceCodeBaseUrl = ""
                exampleData.init()
            }
        }

        function test_demoGrid() {
            var stack = createStack(demosStack)
            var grid = findChild(stack.currentPage, "demoGrid")
            compare(grid.columns, 1)
            // Sorted by order.
            tryVerify(function () { return findChild(grid, "demoCard_shopping-list") !== null })
            var music = findChild(grid, "demoCard_music-streaming")
            var time = findChild(grid, "demoCard_time-tracking")
            var shopping = findChild(grid, "demoCard_shopping-list")
            verify(music.y < time.y && time.y < shopping.y)
            // Images named by the catalogue but not available show placeholders.
            var placeholder = findChild(time, "placeholder")
            verify(placeholder.visible)
            verify(placeholder.width > 0)
        }

        function test_demoGridColumns() {
            var stack = createStack(demosStack)
            var grid = findChild(stack.currentPage, "demoGrid")
            compare(grid.columns, 1)
            root.width = Theme.dp(700)
            try {
                tryCompare(grid, "columns", 2)
            } finally {
                root.width = 480
            }
        }

        function test_emptyDetailView() {
            var view = createTemporaryObject(emptyView, root)
            verify(view)
            compare(view.color, Theme.navigationBar.backgroundColor)
            var texts = []
            for (var i = 0; i < view.children[0].children.length; i++)
                texts.push(String(view.children[0].children[i].text))
            verify(texts.indexOf("Select a category from the list to browse its components.") >= 0)
            compare(view.children[0].opacity, 0.5)
        }

        // A catalogue without demos: a hint in the middle of the page instead of a blank one;
        // with demos it is hidden.
        function test_noDemosHint() {
            var stack = createStack(demosStack)
            var hint = findChild(stack.currentPage, "noDemosHint")
            verify(!hint.visible)
            exampleData.catalogueLocation = Qt.resolvedUrl("nodemos/")
            exampleData.init()
            try {
                tryCompare(hint, "visible", true)
                compare(findChild(stack.currentPage, "demoGrid").children.length, 1)
                var page = stack.currentPage
                var centre = hint.mapToItem(page, hint.width / 2, hint.height / 2)
                fuzzyCompare(centre.x, page.width / 2, 1)
                fuzzyCompare(centre.y, page.height / 2, 1)
                verify(hint.width > 0 && hint.width <= page.width)
                verify(hint.height > Theme.dp(70))
            } finally {
                exampleData.catalogueLocation = Qt.resolvedUrl("fixture/")
                exampleData.init()
            }
            tryCompare(hint, "visible", false)
        }

        function test_demoDetailsRun() {
            var stack = createStack(demosStack)
            click(stack.currentPage, "demoCard_time-tracking")
            tryCompare(stack, "depth", 2)
            tryCompare(stack, "transitioning", false)
            var page = stack.currentPage
            compare(page.title, "Time Tracking App")
            compare(root.events[0].name, "LC: Click DemosPage Show Demo")
            compare(root.events[1].name, "LC: Show DemoDetails")
            verify(findChild(page, "runButton").visible)
            verify(findChild(page, "ideButton").visible)
            verify(findChild(page, "docsButton").visible)
            // No source or cloud IDE address configured.
            verify(!findChild(page, "codeButton").visible)
            click(page, "runButton")
            compare(root.launched, ["demo:time-tracking"])
            compare(lastEvent().properties, {"button": "Run", "demo": "time-tracking"})

            // Used components: the one runnable example of AppButton runs.
            var row = findChild(page, "usedComponentRow_appbutton")
            verify(row.enabled)
            mouseClick(row)
            compare(root.launched, ["demo:time-tracking", "example:appbutton-basic"])
            compare(lastEvent().properties,
                    {"component": "appbutton", "demo": "time-tracking", "example": "appbutton-basic"})
        }

        // Without an installed SDK the IDE button is not offered: it could not open anything.
        function test_demoDetailsWithoutIde() {
            root.qtCreatorAvailable = false
            try {
                var stack = createStack(demosStack)
                click(stack.currentPage, "demoCard_time-tracking")
                tryCompare(stack, "depth", 2)
                var page = stack.currentPage
                verify(findChild(page, "runButton").visible)
                verify(!findChild(page, "ideButton").visible)
                compare(page.buttonCount, 2)
            } finally {
                root.qtCreatorAvailable = true
            }
        }

        function test_demoNotRunnableHere() {
            var stack = createStack(demosStack)
            click(stack.currentPage, "demoCard_shopping-list")
            tryCompare(stack, "depth", 2)
            var page = stack.currentPage
            verify(!findChild(page, "runButton").visible)
            // An empty "docLink": no "Docs" button.
            verify(!findChild(page, "docsButton").visible)
        }

        function test_codeButtonWithAddresses() {
            exampleData.cloudIdeBaseUrl = "https://ide.invalid/"
            exampleData.init()
            try {
                var stack = createStack(demosStack)
                click(stack.currentPage, "demoCard_time-tracking")
                tryCompare(stack, "depth", 2)
                var button = findChild(stack.currentPage, "codeButton")
                verify(button.visible)
                compare(button.text, "Cloud IDE")
            } finally {
                exampleData.cloudIdeBaseUrl = ""
                exampleData.init()
            }
        }
    }
}
