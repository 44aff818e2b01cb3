import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// The edge strip of a closed drawer in an app window, with real mouse events: what is under the
// strip gets the clicks and the drags it claims; a drag across the strip opens the drawer.
TestCase {
    id: testCase
    name: "DrawerStrip"
    when: windowShown

    property var app: null
    property var navigationApp: null

    function initTestCase() {
        var component = Qt.createComponent("data/DrawerStripApp.qml")
        compare(component.status, Component.Ready, component.errorString())
        app = component.createObject(null)
        verify(app)
        tryCompare(app, "isCompleted", true)
        tryVerify(function () { return app.contentItem.width > 0 && app.page.height > app.flickable.y + app.flickable.height })
        // The drawer slides from its first turn of the event loop on.
        tryVerify(function () { return app.drawer.__animated })
        verify(app.drawer.slideInDist > 30)
    }

    function cleanupTestCase() {
        app.destroy()
        app = null
        wait(0)
    }

    function cleanup() {
        if (navigationApp) {
            navigationApp.destroy()
            navigationApp = null
            wait(0)
            // The second window became the theme's app; the first one is again.
            Theme.app = app
        }
    }

    function init() {
        app.checkBox.checked = false
        app.buttonClicks = 0
        app.slider.value = 0
        app.flickable.contentY = 0
        app.drawer.close()
        tryCompare(app.drawer, "x", app.drawer.__closedX)
        // Apart from the last gesture, so that a press is never taken for a double click.
        wait(Qt.styleHints.mouseDoubleClickInterval + 50)
    }

    // A drag through the page in small steps, resting before the release so that it does not
    // fling.
    function drag(fromX, fromY, dx, dy) {
        mousePress(app.page, fromX, fromY)
        for (var step = 1; step <= 12; step++)
            mouseMove(app.page, fromX + dx * step / 12, fromY + dy * step / 12, 10)
        wait(250)
        mouseRelease(app.page, fromX + dx, fromY + dy)
    }

    function centreY(item) {
        return item.mapToItem(app.page, 0, item.height / 2).y
    }

    function test_clickReachesControl_data() {
        var rows = []
        var xs = [10, 30, 60, 100]
        for (var i = 0; i < xs.length; ++i) {
            rows.push({ tag: "check box at " + xs[i], control: "checkBox", x: xs[i] })
            rows.push({ tag: "button at " + xs[i], control: "button", x: xs[i] })
        }
        return rows
    }

    function test_clickReachesControl(data) {
        mouseClick(app.page, data.x, centreY(app[data.control]))
        if (data.control === "checkBox")
            verify(app.checkBox.checked)
        else
            compare(app.buttonClicks, 1)
        verify(!app.drawer.isOpen)
        compare(app.drawer.x, app.drawer.__closedX)
    }

    // Across the strip the drag is the drawer's, also when it starts on a button, which then
    // is not clicked.
    function test_dragAcrossStripOpens_data() {
        return [
            { tag: "on the page", y: 250 },
            { tag: "on the button", control: "button" },
        ]
    }

    function test_dragAcrossStripOpens(data) {
        var y = data.control ? centreY(app[data.control]) : data.y
        drag(10, y, 180, 0)
        verify(app.drawer.isOpen)
        tryCompare(app.drawer, "x", 0)
        compare(app.buttonClicks, 0)
    }

    function test_verticalDragInStripScrolls() {
        drag(10, centreY(app.flickable) + 60, 0, -150)
        verify(app.flickable.contentY > 100, "contentY " + app.flickable.contentY)
        verify(!app.drawer.isOpen)
        compare(app.drawer.x, app.drawer.__closedX)
    }

    function test_dragOnSliderKnobMovesIt() {
        var knob = app.slider.handle
        var start = knob.mapToItem(app.page, knob.width / 2, knob.height / 2)
        verify(start.x < app.drawer.slideInDist, "knob at " + start.x)
        drag(start.x, start.y, 150, 0)
        verify(app.slider.value > 0.3, "value " + app.slider.value)
        verify(!app.drawer.isOpen)
        compare(app.drawer.x, app.drawer.__closedX)
    }

    // Open, the drawer takes the click beside it: it closes, and the button under the overlay
    // gets nothing.
    function test_clickBesideOpenDrawerCloses() {
        app.drawer.open()
        tryCompare(app.drawer, "x", 0)
        mouseClick(app.page, app.drawer.width + app.drawer.slideInDist + 20, centreY(app.button))
        verify(!app.drawer.isOpen)
        compare(app.buttonClicks, 0)
        tryCompare(app.drawer, "x", app.drawer.__closedX)
    }

    // The drawer of a navigation: its strip lies beside the sections' stacks, not in a page.
    function test_navigationDrawer() {
        var component = Qt.createComponent("data/DrawerNavigationApp.qml")
        compare(component.status, Component.Ready, component.errorString())
        navigationApp = component.createObject(null)
        verify(navigationApp)
        var drawer = navigationApp.navigation.drawer
        tryVerify(function () { return navigationApp.isCompleted && navigationApp.button
                                       && navigationApp.button.width > 0 && drawer.__animated })
        var button = navigationApp.button
        verify(!drawer.keepOpen)
        var root = navigationApp.contentItem
        var buttonY = button.mapToItem(root, 0, button.height / 2).y
        mouseClick(root, 10, buttonY)
        compare(navigationApp.buttonClicks, 1)
        verify(!drawer.isOpen)

        wait(Qt.styleHints.mouseDoubleClickInterval + 50)
        mousePress(root, 10, buttonY)
        for (var step = 1; step <= 12; step++)
            mouseMove(root, 10 + 15 * step, buttonY, 10)
        wait(250)
        mouseRelease(root, 190, buttonY)
        verify(drawer.isOpen)
        compare(navigationApp.buttonClicks, 1)
    }
}
