import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// Pages in a navigation stack: push, pop and their veto, the split view, the back button, the
// iOS back swipe and the navigation bar that follows the current page.
Item {
    id: root
    width: 900
    height: 600

    TestCase {
        id: testCase
        name: "NavigationStack"
        when: windowShown

        Component {
            id: stackComponent
            Item {
                property alias stack: stack
                anchors.fill: parent
                NavigationStack {
                    id: stack
                    Page { title: "Root" }
                }
            }
        }

        Component {
            id: pageComponent
            Page {
                property bool veto: false
                property int willPopCount: 0
                onWillPop: {
                    willPopCount++
                    if (veto)
                        event.accepted = false
                }
            }
        }

        Component {
            id: plainItemComponent
            Rectangle { color: "red" }
        }

        // Stands in for the app window: the stack listens to its back button signal.
        Component {
            id: fakeAppComponent
            QtObject {
                property bool modalVisible: false
                property var inputDialogSingleton: null
                signal backButtonPressedGlobally(var event)
                function dp(value) { return value }
                function sp(value) { return value }
            }
        }

        // A split view on a wide window, declared with its first page or switched on later.
        Component {
            id: splitStackComponent
            Item {
                property alias stack: stack
                property alias leftPage: leftPage
                property bool declared: true
                width: 1024
                height: 600
                NavigationStack {
                    id: stack
                    splitView: parent.declared
                    Page { id: leftPage; title: "Left" }
                }
            }
        }

        SignalSpy { id: pushedSpy; signalName: "pushed" }
        SignalSpy { id: poppedSpy; signalName: "popped" }

        function init() {
            Theme.stackViewTransitionDuration = 100
        }

        function cleanup() {
            Theme.app = null
            pushedSpy.clear()
            pushedSpy.target = null
            poppedSpy.clear()
            poppedSpy.target = null
            Theme.reset()
        }

        function createStack() {
            var holder = createTemporaryObject(stackComponent, root)
            var stack = holder.stack
            tryCompare(stack, "depth", 1)
            return stack
        }

        function settle(stack) {
            tryCompare(stack, "transitioning", false)
        }

        function pushPage(stack, title, veto) {
            var page = stack.push(pageComponent, { title: title, veto: !!veto })
            settle(stack)
            return page
        }

        function test_pushPop_data() {
            return [
                { tag: "pop of the only page", pages: [], op: "pop", result: undefined, depth: 1,
                  title: "Root" },
                { tag: "push and pop", pages: ["A"], op: "pop", result: "A", depth: 1, title: "Root" },
                { tag: "vetoed pop", pages: ["A", "B!"], op: "pop", result: false, depth: 3, title: "B!" },
                { tag: "pop to the first", pages: ["A", "B"], op: "popAllExceptFirst", result: "B",
                  depth: 1, title: "Root" },
                { tag: "pop all except first and push", pages: ["A", "B"], op: "popAllExceptFirstAndPush",
                  result: "C", depth: 2, title: "C" },
                { tag: "vetoed pop all except first and push", pages: ["A", "B!"],
                  op: "popAllExceptFirstAndPush", result: null, depth: 3, title: "B!" },
                { tag: "clear and push ignores the veto", pages: ["A", "B!"], op: "clearAndPush",
                  result: "C", depth: 1, title: "C" }
            ]
        }

        function test_pushPop(data) {
            var stack = createStack()
            pushedSpy.target = stack
            poppedSpy.target = stack
            var pages = [stack.currentPage]
            for (var i = 0; i < data.pages.length; i++) {
                var title = data.pages[i]
                pages.push(pushPage(stack, title, title.indexOf("!") >= 0))
                compare(pages[i + 1].depth, i + 1)
                verify(pages[i + 1].actualNavigationStack === stack)
                verify(pages[i + 1].navigationStack === stack)
            }
            compare(pushedSpy.count, data.pages.length)
            var result
            if (data.op === "pop")
                result = stack.pop()
            else if (data.op === "popAllExceptFirst")
                result = stack.popAllExceptFirst()
            else
                result = stack[data.op](pageComponent, { title: "C" })
            // A popped page that the stack created goes once its transition ends.
            if (typeof data.result === "string")
                compare(result.title, data.result)
            else
                compare(result, data.result)
            settle(stack)
            compare(stack.depth, data.depth)
            compare(stack.currentPage.title, data.title)
            compare(stack.currentTitle, data.title)
            // After the transition only the current page is shown, and only it is current.
            for (var d = 0; d < stack.depth; d++) {
                var page = stack.getPage(d)
                compare(page.isCurrentStackPage, d === stack.depth - 1, "current flag of " + page.title)
                compare(page.visible, d === stack.depth - 1, "visibility of " + page.title)
                compare(page.enabled, d === stack.depth - 1, "enabled of " + page.title)
            }
        }

        function test_splitViewDepth() {
            var stack = createStack()
            stack.splitView = true
            compare(stack.leftColumnWidth, 300)
            var first = stack.currentPage
            verify(stack.splitViewActive)
            verify(stack.leftColumnPage === first)

            stack.push(pageComponent, { title: "Second" })
            // The first page of the right column appears without a push animation.
            verify(!stack.transitioning)
            compare(stack.depth, 2)
            verify(first.visible)
            verify(first.enabled)
            compare(first.width, 300)
            compare(first.mapToItem(root, 0, 0).x, 0)
            compare(stack.currentPage.mapToItem(root, 0, 0).x, 300)
            compare(stack.currentTitle, "Second")
            verify(stack.leftColumnBar.visible)
            compare(stack.navigationBar.x, 300)
            verify(!stack.navigationBar.backButtonVisible)
            verify(!first.canNavigateBack)

            stack.push(pageComponent, { title: "Third" })
            verify(stack.transitioning)
            settle(stack)
            verify(stack.navigationBar.backButtonVisible)
            verify(first.visible)

            stack.pop()
            verify(stack.transitioning)
            settle(stack)
            compare(stack.depth, 2)
            stack.pop()
            verify(!stack.transitioning)
            compare(stack.depth, 1)
            verify(first.visible)
        }

        function windowRect(item) {
            var topLeft = item.mapToItem(null, 0, 0)
            return { x: topLeft.x, y: topLeft.y, width: item.width, height: item.height }
        }

        function compareRect(actual, expected, message) {
            fuzzyCompare(actual.x, expected.x, 0.5, message + " x")
            fuzzyCompare(actual.y, expected.y, 0.5, message + " y")
            fuzzyCompare(actual.width, expected.width, 0.5, message + " width")
            fuzzyCompare(actual.height, expected.height, 0.5, message + " height")
        }

        function shownOpacity(item) {
            var opacity = 1
            for (; item; item = item.parent) {
                if (!item.visible)
                    return 0
                opacity *= item.opacity
            }
            return opacity
        }

        // The page titles that a bar shows: default title items drawn inside the bar's rectangle.
        function shownTitles(bar) {
            var titles = []
            var barRect = windowRect(bar)
            var walk = function (item) {
                if (item.objectName === "_DefaultTitleItem" && shownOpacity(item) > 0 && item.width > 0) {
                    var r = windowRect(item)
                    if (r.x >= barRect.x - 0.5 && r.x + r.width <= barRect.x + barRect.width + 0.5
                            && r.y >= barRect.y - 0.5 && r.y + r.height <= barRect.y + barRect.height + 0.5)
                        titles.push(item.text)
                }
                for (var i = 0; i < item.children.length; ++i)
                    walk(item.children[i])
            }
            walk(bar)
            return titles.join(",")
        }

        function test_splitViewPushPop_data() {
            var rows = []
            var platforms = ["ios", "android", "windows"]
            for (var p = 0; p < platforms.length; ++p) {
                rows.push({ tag: platforms[p] + ", declared", platform: platforms[p], declared: true })
                rows.push({ tag: platforms[p] + ", set later", platform: platforms[p], declared: false })
            }
            return rows
        }

        // Through push, push, pop, pop the first page fills the left column under its own bar,
        // the current page fills the right column, and each bar shows its page's title.
        function test_splitViewPushPop(data) {
            Theme.platform = data.platform
            var holder = createTemporaryObject(splitStackComponent, root, { declared: data.declared })
            var stack = holder.stack
            var left = holder.leftPage
            tryCompare(stack, "depth", 1)
            if (!data.declared)
                stack.splitView = true
            var origin = windowRect(holder)
            var columnWidth = stack.leftColumnWidth
            compare(columnWidth, 300)

            var steps = [{ op: "start", depth: 1, title: "" },
                         { op: "push", depth: 2, title: "Second" },
                         { op: "push", depth: 3, title: "Third" },
                         { op: "pop", depth: 2, title: "Second" },
                         { op: "pop", depth: 1, title: "" }]
            for (var i = 0; i < steps.length; ++i) {
                var step = steps[i]
                var message = "after " + step.op + " to depth " + step.depth
                if (step.op === "push")
                    stack.push(pageComponent, { title: step.title })
                else if (step.op === "pop")
                    stack.pop()
                settle(stack)
                compare(stack.depth, step.depth, message)
                verify(stack.splitViewActive, message)
                verify(stack.leftColumnPage === left, message)
                compare(stack.currentTitle, step.title, message)

                var leftBar = stack.leftColumnBar
                verify(leftBar.visible, message)
                compareRect(windowRect(leftBar), { x: origin.x, y: origin.y, width: columnWidth,
                                                   height: leftBar.height }, message + ", left bar")
                compare(shownTitles(leftBar), "Left", message + ", left bar title")
                verify(left.visible, message)
                compareRect(windowRect(left), { x: origin.x, y: origin.y + leftBar.height,
                                                width: columnWidth, height: 600 - leftBar.height },
                            message + ", left page")

                var mainBar = stack.navigationBar
                compareRect(windowRect(mainBar), { x: origin.x + columnWidth, y: origin.y,
                                                   width: 1024 - columnWidth, height: mainBar.height },
                            message + ", main bar")
                compare(shownTitles(mainBar), step.title, message + ", main bar title")
                if (step.depth > 1) {
                    var current = stack.currentPage
                    verify(current.visible, message)
                    compareRect(windowRect(current), { x: origin.x + columnWidth,
                                                       y: origin.y + mainBar.height,
                                                       width: 1024 - columnWidth,
                                                       height: 600 - mainBar.height },
                                message + ", current page")
                }
            }
        }

        function test_refusedSources_data() {
            var sources = [{ name: "undefined", source: undefined, reason: "no page given" },
                           { name: "null", source: null, reason: "no page given" },
                           { name: "missing file", source: "missing.qml", reason: "could not load" },
                           { name: "number", source: 42, reason: "not a page, component or URL" },
                           { name: "empty object", source: {}, reason: "not a page, component or URL" },
                           { name: "plain object", source: testCase.refusedObject,
                             reason: "not a page, component or URL" }]
            var rows = []
            var ops = ["push", "clearAndPush", "popAllExceptFirstAndPush"]
            for (var o = 0; o < ops.length; ++o) {
                for (var i = 0; i < sources.length; ++i)
                    rows.push({ tag: ops[o] + " " + sources[i].name, op: ops[o],
                                source: sources[i].source, reason: sources[i].reason })
            }
            return rows
        }

        property QtObject refusedObject: QtObject {}

        // Something that is no page is refused with a warning, and the stack stays as it was.
        function test_refusedSources(data) {
            var stack = createStack()
            var page = pushPage(stack, "Kept")
            var before = windowRect(page)
            ignoreWarning(new RegExp("^NavigationStack: " + data.op + "\\(\\) ignored: " + data.reason))
            compare(stack[data.op](data.source), null)
            settle(stack)
            compare(stack.depth, 2)
            verify(stack.currentPage === page)
            verify(page.visible)
            compareRect(windowRect(page), before, "current page")
            compare(shownTitles(stack.navigationBar), "Kept")
        }

        function test_pushByUrl_data() {
            return [{ tag: "text", source: Qt.resolvedUrl("data/TitledPage.qml").toString() },
                     { tag: "url value", source: testCase.titledPageUrl }]
        }

        property url titledPageUrl: Qt.resolvedUrl("data/TitledPage.qml")

        function test_pushByUrl(data) {
            var stack = createStack()
            var page = stack.push(data.source)
            settle(stack)
            compare(stack.depth, 2)
            verify(stack.currentPage === page)
            compare(page.title, "From a URL")
            compareRect(windowRect(page), { x: 0, y: stack.navigationBar.height, width: root.width,
                                            height: root.height - stack.navigationBar.height }, "page")
            compare(shownTitles(stack.navigationBar), "From a URL")
        }

        function test_backButton_data() {
            return [
                { tag: "single page", pages: 0, backNavigation: true, veto: false, modal: false,
                  accepted: false, depth: 1 },
                { tag: "single page without back navigation", pages: 0, backNavigation: false,
                  veto: false, modal: false, accepted: true, depth: 1 },
                { tag: "two pages", pages: 1, backNavigation: true, veto: false, modal: false,
                  accepted: true, depth: 1 },
                { tag: "vetoed", pages: 1, backNavigation: true, veto: true, modal: false,
                  accepted: false, depth: 2 },
                { tag: "vetoed without back navigation", pages: 1, backNavigation: false, veto: true,
                  modal: false, accepted: true, depth: 2 },
                { tag: "under a modal", pages: 1, backNavigation: true, veto: false, modal: true,
                  accepted: false, depth: 2 }
            ]
        }

        function test_backButton(data) {
            var fakeApp = createTemporaryObject(fakeAppComponent, testCase)
            Theme.app = fakeApp
            var stack = createStack()
            for (var i = 0; i < data.pages; i++)
                pushPage(stack, "Page " + i, data.veto)
            stack.currentPage.backNavigationEnabled = data.backNavigation
            fakeApp.modalVisible = data.modal
            var event = { accepted: false }
            fakeApp.backButtonPressedGlobally(event)
            settle(stack)
            compare(event.accepted, data.accepted)
            compare(stack.depth, data.depth)
        }

        // A click on the bar's back button pops the page.
        function test_backButtonInBar_data() {
            return [ { tag: "ios", platform: "ios" }, { tag: "android", platform: "android" } ]
        }

        function test_backButtonInBar(data) {
            Theme.platform = data.platform
            var stack = createStack()
            var bar = stack.navigationBar
            verify(!bar.backButtonVisible)
            verify(!stack.canNavigateBack)
            pushPage(stack, "Details")
            verify(bar.backButtonVisible)
            verify(stack.canNavigateBack)
            var button = bar.content.backButton
            verify(button.visible)
            verify(button.width > 0)
            mouseClick(button)
            settle(stack)
            compare(stack.depth, 1)
        }

        function test_titleAlignment_data() {
            return [ { tag: "ios centred", platform: "ios", left: false },
                     { tag: "android left", platform: "android", left: true } ]
        }

        function test_titleAlignment(data) {
            Theme.platform = data.platform
            var stack = createStack()
            var bar = stack.navigationBar
            var title = stack.currentPage.titleItem
            compare(title.objectName, "_DefaultTitleItem")
            compare(title.text, "Root")
            compare(title.color, bar.titleColor)
            compare(title.font.pixelSize, bar.titleTextSize)
            var position = title.mapToItem(bar, 0, 0)
            if (data.left) {
                compare(position.x, bar.defaultBarItemPadding)
            } else {
                fuzzyCompare(position.x + title.width / 2, bar.width / 2, 1)
            }
            compare(bar.height, bar.contentHeight)
            compare(stack.currentPage.y, bar.height)
            compare(stack.currentPage.height, stack.height - bar.height)
        }

        // A long centred title is cut so that it stays centred between the wider side slot.
        function test_longCentredTitle() {
            Theme.platform = "ios"
            var stack = createStack()
            var page = pushPage(stack, "A very long title that cannot fit in the bar at all, not even "
                                + "on a wide window of nine hundred pixels, so it is cut at both sides")
            var bar = stack.navigationBar
            var button = bar.content.backButton
            var title = page.titleItem
            var position = title.mapToItem(bar, 0, 0)
            compare(title.width, bar.width - 2 * button.width)
            fuzzyCompare(position.x, button.width, 1)
        }

        function test_androidPushSlidesUp_data() {
            return [ { tag: "page", plain: false }, { tag: "plain item", plain: true } ]
        }

        function test_androidPushSlidesUp(data) {
            Theme.platform = "android"
            Theme.stackViewTransitionDuration = 400
            var stack = createStack()
            var item = stack.push(data.plain ? plainItemComponent : pageComponent)
            verify(stack.transitioning)
            if (data.plain)
                tryVerify(function () { return item.y > 0 && item.y < item.height })
            else
                tryVerify(function () { return item.yOffset > 0 && item.yOffset < item.height })
            settle(stack)
            if (data.plain)
                compare(item.y, 0)
            else
                compare(item.yOffset, 0)
        }

        function swipe(page, fraction, flick) {
            var y = page.height / 2
            mousePress(page, 10, y)
            var target = fraction * page.width
            // Moves in small steps, as a finger does; a flick moves fast and lifts at once.
            var steps = flick ? 5 : 10
            for (var step = 1; step <= steps; step++)
                mouseMove(page, 10 + (target + 20) * step / steps - page.x, y, flick ? 5 : 10)
            tryVerify(function () { return page.x > 0 })
            // At rest before lifting: no flick.
            if (!flick)
                wait(250)
            var reached = page.x / page.width
            mouseRelease(page, 10 + target + 20 - page.x, y)
            return reached
        }

        function test_iosBackSwipe_data() {
            return [
                { tag: "released at 30%", fraction: 0.3, veto: false, depth: 1 },
                { tag: "released at 20%", fraction: 0.2, veto: false, depth: 2 },
                { tag: "flicked at 20%", fraction: 0.2, flick: true, veto: false, depth: 1 },
                { tag: "vetoed at 30%", fraction: 0.3, veto: true, depth: 2 }
            ]
        }

        function test_iosBackSwipe(data) {
            Theme.platform = "ios"
            var stack = createStack()
            var lower = stack.currentPage
            var page = pushPage(stack, "Swiped", data.veto)
            var measured = swipeMeasurement(page)
            var reached = swipe(page, data.fraction, !!data.flick)
            // The lifted finger leaves the speed measurement at rest at once.
            compare(measured.measurement.currentVelocity, 0)
            verify(!measured.restTimer.running)
            fuzzyCompare(reached, data.fraction, 0.04)
            // The page below follows at half speed and feeds the bar's cross-fade.
            tryCompare(stack, "transitioning", false)
            tryCompare(stack, "depth", data.depth)
            if (data.depth === 2) {
                tryCompare(page, "x", 0)
                tryCompare(lower, "transitionFactor", 0)
                compare(lower.x, 0)
                verify(page.visible)
                verify(page.isCurrentStackPage)
                compare(page.willPopCount, data.veto ? 1 : 0)
            } else {
                verify(lower.isCurrentStackPage)
                verify(lower.visible)
                compare(lower.x, 0)
                verify(stack.currentPage === lower)
            }
        }

        function typeName(object) {
            var text = String(object)
            return text.substring(0, text.indexOf("("))
        }

        function childOfType(parent, type, list) {
            var kids = parent[list || "children"]
            for (var i = 0; i < kids.length; i++) {
                if (typeName(kids[i]).indexOf(type) === 0)
                    return kids[i]
            }
            return null
        }

        // The speed measurement of a page's back swipe and the timer that brings it to rest.
        function swipeMeasurement(page) {
            var gesture = childOfType(page, "PageBackGesture")
            verify(gesture, "back gesture of " + page.title)
            var measurement = childOfType(gesture, "VelocityMeasurement")
            verify(measurement, "speed measurement of " + page.title)
            var restTimer = childOfType(measurement, "QQmlTimer", "data")
            verify(restTimer, "rest timer of " + page.title)
            return { page: page, measurement: measurement, restTimer: restTimer }
        }

        Component {
            id: probeComponent
            Item { }
        }

        // A speed is the distance between two samples over their time: a part of a pixel
        // counts, or a slow drag of a scaled page reads faster or slower than it is.
        function test_speedOfFractionalPositions() {
            Theme.platform = "ios"
            var stack = createStack()
            var swipe = swipeMeasurement(stack.currentPage)
            var probe = createTemporaryObject(probeComponent, root)
            var measurement = swipe.measurement
            measurement.target = probe
            measurement.enabled = true
            probe.x = 0.4
            var firstTime = measurement.__lastTime
            wait(20)
            probe.x = 0.9
            var elapsed = measurement.__lastTime - firstTime
            verify(elapsed > 0)
            fuzzyCompare(measurement.currentVelocity * elapsed / 1000, 0.5, 1e-9)
        }

        function test_transitionsAreNoFlick_data() {
            return [
                { tag: "iOS push", platform: "ios", pop: false },
                { tag: "iOS pop", platform: "ios", pop: true },
                { tag: "Android push", platform: "android", pop: false },
                { tag: "desktop push", platform: "linux", pop: false },
                { tag: "desktop pop", platform: "linux", pop: true }
            ]
        }

        // The back swipe measures the finger alone. The stack's own transitions move the pages
        // too, and put the page below back in one step when a push ends: none of it is a speed,
        // and once the transition ends every page's measurement is at rest, as after a start.
        function test_transitionsAreNoFlick(data) {
            Theme.platform = data.platform
            Theme.stackViewTransitionDuration = 400
            var stack = createStack()
            var measured = [swipeMeasurement(stack.currentPage)]
            if (data.pop)
                measured.push(swipeMeasurement(pushPage(stack, "Top")))
            var speeds = []
            var record = function (entry) {
                entry.measurement.currentVelocityChanged.connect(function () {
                    speeds.push(entry.page.title + " " + entry.measurement.currentVelocity)
                })
            }
            measured.forEach(record)
            if (data.pop) {
                stack.pop()
            } else {
                record(swipeMeasurement(stack.push(pageComponent, { title: "Pushed" })))
            }
            verify(stack.transitioning)
            settle(stack)
            compare(speeds, [])
            compare(stack.depth, data.pop ? 1 : 2)
            for (var d = 0; d < stack.depth; d++) {
                var rest = swipeMeasurement(stack.getPage(d))
                compare(rest.measurement.currentVelocity, 0, rest.page.title)
                verify(!rest.restTimer.running, "rest timer of " + rest.page.title)
            }
        }

        // Half-way through a back swipe the bar's background mixes the two pages' translucency.
        function test_translucencyHalfWayThroughSwipe() {
            Theme.platform = "ios"
            var stack = createStack()
            var page = pushPage(stack, "Translucent")
            page.navigationBarTranslucency = 0.5
            var y = page.height / 2
            mousePress(page, 10, y)
            for (var step = 1; step <= 10; step++)
                mouseMove(page, 10 + (page.width / 2 + 20) * step / 10 - page.x, y, 10)
            fuzzyCompare(page.x / page.width, 0.5, 0.04)
            fuzzyCompare(stack.navigationBar.calculateAlpha(0.5, 0, 0.5), 0.75, 0.001)
            fuzzyCompare(stack.navigationBar.__backgroundAlpha,
                         stack.navigationBar.calculateAlpha(0.5, 0, page.x / page.width), 0.001)
            mouseRelease(page, 10 + page.width / 2 + 20 - page.x, y)
            settle(stack)
        }

        // A stack beside a side panel, as a fixed drawer puts it.
        Component {
            id: panelStackComponent
            Item {
                property alias stack: stack
                property real panelWidth: 0
                anchors.fill: parent
                NavigationStack {
                    id: stack
                    x: parent.panelWidth
                    width: parent.width - x
                    anchors.top: parent.top
                    anchors.bottom: parent.bottom
                    Page { title: "Root" }
                }
            }
        }

        Component {
            id: otherAppComponent
            App {
                storeWindowGeometry: false
                width: 480
                height: 854
            }
        }

        function test_pushWhileAnotherAppWindowHoldsTheTheme_data() {
            return [ { tag: "stack beside a panel", panelWidth: 300 },
                     { tag: "stack filling the window", panelWidth: 0 } ]
        }

        // A second app window (a project started from this one) becomes the theme's app; a
        // page pushed in the first window still fills its stack.
        function test_pushWhileAnotherAppWindowHoldsTheTheme(data) {
            verify(Theme._nativeUtilsAvailable)
            var previousApp = Theme.app
            var holder = createTemporaryObject(panelStackComponent, root, { panelWidth: data.panelWidth })
            var stack = holder.stack
            tryCompare(stack, "depth", 1)
            var other = otherAppComponent.createObject(null)
            tryVerify(function () { return Theme.app === other })
            tryVerify(function () { return other.contentItem.width > 0 })
            verify(other.contentItem.width !== stack.width)

            var page = pushPage(stack, "Next")
            compare(page.width, stack.width)
            compare(page.safeArea.width, page.width)
            compare(page.safeArea.mapToItem(stack, 0, 0).x, 0)
            compare(page.contentPaddingAnchorItem.width, page.width - 2 * Theme.dp(Theme.contentPadding))

            Theme.app = previousApp
            other.destroy()
            wait(0)
        }

        // Far from the left edge the press is not taken, and other platforms have no swipe.
        function test_swipeNotTaken_data() {
            return [ { tag: "far from the edge", platform: "ios", startX: 200 },
                     { tag: "android", platform: "android", startX: 10 } ]
        }

        function test_swipeNotTaken(data) {
            Theme.platform = data.platform
            var stack = createStack()
            var page = pushPage(stack, "Fixed")
            mousePress(page, data.startX, 100)
            for (var step = 1; step <= 10; step++)
                mouseMove(page, data.startX + 30 * step, 100, 10)
            mouseRelease(page, data.startX + 300, 100)
            compare(page.x, 0)
            settle(stack)
            compare(stack.depth, 2)
        }
    }
}
