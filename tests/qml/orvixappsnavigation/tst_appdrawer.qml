import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// The side drawer: opening and closing through its functions, drags from the edge, clicks
// outside and the back button; kept open and minified.
Item {
    id: root
    width: 600
    height: 400

    TestCase {
        id: testCase
        name: "AppDrawer"
        when: windowShown

        Component {
            id: drawerComponent
            Item {
                property alias drawer: drawer
                anchors.fill: parent
                AppDrawer { id: drawer }
            }
        }

        // A page under the drawer that counts the clicks it takes.
        Component {
            id: drawerOverPageComponent
            Item {
                property alias drawer: drawer
                property int pageClicks: 0
                anchors.fill: parent
                MouseArea {
                    anchors.fill: parent
                    onClicked: parent.pageClicks++
                }
                AppDrawer { id: drawer }
            }
        }

        Component {
            id: fakeAppComponent
            QtObject {
                signal backButtonPressedGlobally(var event)
                function dp(value) { return value }
                function sp(value) { return value }
            }
        }

        SignalSpy { id: openingSpy; signalName: "opening" }
        SignalSpy { id: closingSpy; signalName: "closing" }

        function cleanup() {
            Theme.app = null
            openingSpy.clear()
            openingSpy.target = null
            closingSpy.clear()
            closingSpy.target = null
            Theme.reset()
        }

        // A drawer past its start: from its first frames on it slides wherever it goes (a
        // timer of the animation clock, so the time until then depends on the machine).
        function createDrawer() {
            var drawer = createTemporaryObject(drawerComponent, root).drawer
            tryVerify(function () { return drawer.__animated })
            return drawer
        }

        function test_openClose() {
            var drawer = createDrawer()
            openingSpy.target = drawer
            closingSpy.target = drawer
            compare(drawer.width, 240)
            compare(drawer.x, -240)
            verify(!drawer.isOpen)
            compare(drawer.close(), false)
            compare(drawer.open(), true)
            compare(drawer.open(), false)
            tryCompare(drawer, "x", 0)
            compare(openingSpy.count, 1)
            compare(drawer.close(), true)
            tryCompare(drawer, "x", -240)
            compare(closingSpy.count, 1)
            drawer.enabled = false
            compare(drawer.open(), false)
        }

        function test_drag_data() {
            return [
                { tag: "dragged past half opens", distance: 160, open: true },
                { tag: "dragged less than half closes", distance: 80, open: false },
                { tag: "from the right, dragged past half opens", right: true, distance: 160,
                  open: true },
                { tag: "from the right, dragged less than half closes", right: true, distance: 80,
                  open: false },
                { tag: "flicked less than half opens", distance: 80, flick: true, open: true },
                { tag: "from the right, flicked less than half opens", right: true, distance: 80,
                  flick: true, open: true }
            ]
        }

        function test_drag(data) {
            var drawer = createDrawer()
            if (data.right)
                drawer.drawerPosition = drawer.drawerPositionRight
            var closedX = data.right ? 600 : -240
            var startX = data.right ? 590 : 10
            var distance = data.right ? -data.distance : data.distance
            // A closed drawer given the other side slides there: a drag waits until it is there.
            tryCompare(drawer, "x", closedX)
            mousePress(root, startX, 200)
            // A flick moves fast and lifts at once; else the finger rests before lifting.
            for (var step = 1; step <= 10; step++)
                mouseMove(root, startX + distance * step / 10, 200, data.flick ? 2 : 10)
            compare(drawer.x, closedX + distance)
            if (!data.flick)
                wait(250)
            mouseRelease(root, startX + distance, 200)
            compare(drawer.isOpen, data.open)
            tryCompare(drawer, "x", data.open ? (data.right ? 360 : 0) : closedX)
        }

        // The speed measurement that tells a flick of the drawer.
        function velocityOf(drawer) {
            for (var i = 0; i < drawer.children.length; i++) {
                if (drawer.children[i].currentVelocity !== undefined)
                    return drawer.children[i]
            }
            return null
        }

        // The drawer slides when opened and closed by its functions: only the user's drag is
        // measured, so that no measurement runs on after the drawer came to rest.
        function test_slidingLeavesTheMeasurementAtRest() {
            var drawer = createDrawer()
            var velocity = velocityOf(drawer)
            verify(velocity)
            velocitySpy.target = velocity
            drawer.open()
            tryVerify(function () { return drawer.x > -240 && drawer.x < 0 })
            tryCompare(drawer, "x", 0)
            drawer.close()
            tryCompare(drawer, "x", -240)
            compare(velocitySpy.count, 0)
            compare(velocity.currentVelocity, 0)
            velocitySpy.target = null
        }

        SignalSpy { id: velocitySpy; signalName: "currentVelocityChanged" }

        function test_dragOpenDrawer_data() {
            return [
                { tag: "dragged less than half stays open", flick: false, open: true },
                { tag: "flicked less than half closes", flick: true, open: false }
            ]
        }

        // The open drawer dragged back by a third: only a flick closes it.
        function test_dragOpenDrawer(data) {
            var drawer = createDrawer()
            drawer.open()
            tryCompare(drawer, "x", 0)
            mousePress(root, 200, 200)
            for (var step = 1; step <= 10; step++)
                mouseMove(root, 200 - 80 * step / 10, 200, data.flick ? 2 : 10)
            // Less the drag threshold: more than half of the drawer still shows.
            verify(drawer.x < -40 && drawer.x >= -80, "drawer at " + drawer.x)
            if (!data.flick)
                wait(250)
            mouseRelease(root, 120, 200)
            compare(drawer.isOpen, data.open)
            tryCompare(drawer, "x", data.open ? 0 : -240)
        }

        function test_pressOutsideTheStripPassesThrough() {
            var drawer = createDrawer()
            mousePress(root, 200, 200)
            for (var step = 1; step <= 10; step++)
                mouseMove(root, 200 + 20 * step, 200, 10)
            mouseRelease(root, 400, 200)
            compare(drawer.x, -240)
            verify(!drawer.isOpen)
        }

        function test_clickOutsideCloses() {
            var drawer = createDrawer()
            drawer.open()
            tryCompare(drawer, "x", 0)
            mouseClick(root, 100, 100)
            verify(drawer.isOpen)
            mouseClick(root, 500, 100)
            verify(!drawer.isOpen)
        }

        function test_backButton_data() {
            return [ { tag: "open", open: true, accepted: true },
                     { tag: "closed", open: false, accepted: false } ]
        }

        function test_backButton(data) {
            var fakeApp = createTemporaryObject(fakeAppComponent, testCase)
            Theme.app = fakeApp
            var drawer = createDrawer()
            if (data.open)
                drawer.open()
            var event = { accepted: false }
            fakeApp.backButtonPressedGlobally(event)
            compare(event.accepted, data.accepted)
            verify(!drawer.isOpen)
        }

        function test_keepOpenAndMinify() {
            var drawer = createDrawer()
            drawer.keepOpen = true
            verify(drawer.isOpen)
            compare(drawer.close(), false)
            mouseClick(root, 500, 100)
            verify(drawer.isOpen)
            drawer.minifyEnabled = true
            verify(drawer.minified)
            tryCompare(drawer, "width", 50)
            drawer.toggle()
            verify(!drawer.minified)
            tryCompare(drawer, "width", 240)
            verify(drawer.isOpen)
            drawer.keepOpen = false
            verify(!drawer.isOpen)
        }

        // A row chosen closes the drawer; at once a click on the page beside where it was goes to
        // the page, also while the drawer still slides away, and the drawer stays closed.
        function test_clickOnPageWhileClosing_data() {
            return [ { tag: "left", position: 1, x: 250, openX: 0, closedX: -240 },
                     { tag: "right", position: 2, x: 350, openX: 360, closedX: 600 } ]
        }

        function test_clickOnPageWhileClosing(data) {
            var page = createTemporaryObject(drawerOverPageComponent, root)
            var drawer = page.drawer
            drawer.drawerPosition = data.position
            // The drawer slides from its first turn of the event loop on.
            tryVerify(function () { return drawer.__animated })
            drawer.open()
            tryCompare(drawer, "x", data.openX)
            drawer.close()
            compare(drawer.x, data.openX)
            mouseClick(root, data.x, 200)
            compare(page.pageClicks, 1)
            verify(!drawer.isOpen)
            tryCompare(drawer, "x", data.closedX)
        }
    }
}
