import QtQuick 2.12
import QtTest 1.12

// The shake detector and the project's "Dev Menu" overlay.
Item {
    id: root
    // The window holds the host, so mouse events reach its right edge.
    width: host.width
    height: host.height

    Item {
        id: host
        width: 400
        height: 600
    }

    // A project's text field, typed into in some rows.
    TextInput {
        id: textLine
        width: 100
        height: 20
    }

    TestCase {
        id: testCase
        name: "Overlays"
        when: windowShown

        property var controller: null
        property var tracker: null

        Component { id: controllerComponent; FakeController {} }
        Component { id: trackerComponent; FakeTracker {} }
        SignalSpy { id: shakeSpy; signalName: "shake" }
        SignalSpy { id: closeSpy; signalName: "closeExample" }

        // How long to wait at most for a timer of the given interval to run out: ample for a
        // loaded machine, where the timers' clock can fall well behind. The waits return as soon
        // as what they wait for holds.
        function outlasting(interval) {
            return Math.max(20000, 20 * interval)
        }

        // A window long enough for any number of readings, or the given one.
        function createDetector(recordInterval, timeoutInterval) {
            var component = Qt.createComponent("qrc:/src/ShakeDetection.qml")
            compare(component.status, Component.Ready, component.errorString())
            var detector = createTemporaryObject(component, testCase,
                                                 { "recordTimerInterval": recordInterval || 300,
                                                   "recordTimeoutInterval": timeoutInterval || 100 })
            shakeSpy.clear()
            shakeSpy.target = detector
            return detector
        }

        // The states the detector goes through from now on.
        function recordStates(detector) {
            var states = []
            detector.stateChanged.connect(function () { states.push(detector.state) })
            return states
        }

        // The readings arrive a little apart, all within one recording window and quiet time,
        // or each after the window and the quiet time before it have run out.
        function test_shake_data() {
            return [
                { tag: "x peaks within the window", readings: [[12, 0], [-12, 0], [12, 0], [-12, 0]],
                  slow: false, shakes: 1, state: "timeout" },
                { tag: "y peaks starting negative", readings: [[0, -12], [0, 12], [0, -12], [0, 12]],
                  slow: false, shakes: 1, state: "timeout" },
                { tag: "two peaks only", readings: [[12, 0], [-12, 0], [12, 0]],
                  slow: false, shakes: 0, state: "recording" },
                { tag: "slower than the window", readings: [[12, 0], [-12, 0], [12, 0], [-12, 0]],
                  slow: true, shakes: 0, state: "recording" },
                { tag: "readings inside the threshold", readings: [[9.9, -9.9], [-10, 10], [5, 5]],
                  slow: false, shakes: 0, state: "listening" },
                { tag: "same sign repeated", readings: [[12, 0], [13, 0], [14, 0], [15, 0]],
                  slow: false, shakes: 0, state: "recording" }
            ]
        }

        function test_shake(data) {
            var detector = data.slow ? createDetector(300, 100) : createDetector(600000, 600000)
            for (var i = 0; i < data.readings.length; ++i) {
                if (data.slow && i > 0) {
                    // Each peak starts a window of its own.
                    compare(detector.state, "recording")
                    tryCompare(detector, "state", "listening",
                               outlasting(detector.recordTimerInterval
                                          + detector.recordTimeoutInterval))
                } else if (i > 0) {
                    wait(20)
                }
                detector.processReading(data.readings[i][0], data.readings[i][1])
            }
            compare(shakeSpy.count, data.shakes)
            compare(detector.state, data.state)
        }

        function test_shakeQuietTimeAndWindowEnd() {
            var detector = createDetector()
            var peaks = [12, -12, 12, -12]
            for (var i = 0; i < peaks.length; ++i)
                detector.processReading(peaks[i], 0)
            compare(shakeSpy.count, 1)
            // Ignored during the quiet time.
            for (i = 0; i < peaks.length; ++i)
                detector.processReading(peaks[i], 0)
            compare(shakeSpy.count, 1)
            compare(detector.state, "timeout")
            tryCompare(detector, "state", "listening", outlasting(detector.recordTimeoutInterval))
            // A single jolt records a window that ends without a shake, then a quiet time.
            var states = recordStates(detector)
            detector.processReading(0, 20)
            compare(detector.state, "recording")
            tryCompare(detector, "state", "listening",
                       outlasting(detector.recordTimerInterval + detector.recordTimeoutInterval))
            compare(states, ["recording", "timeout", "listening"])
            compare(shakeSpy.count, 1)
        }

        function createOverlay(current, devAppInput, isDevApp) {
            // The pointer rests away from the Dev Menu button, wherever an earlier test left it:
            // the closing button would slide under it and open again on the hover.
            mouseMove(host, host.width / 2, host.height - 10)
            controller = createTemporaryObject(controllerComponent, testCase,
                                               { "currentDemoExample": current,
                                                 "devAppInput": devAppInput,
                                                 "isDevApp": isDevApp === true })
            tracker = createTemporaryObject(trackerComponent, testCase)
            zentoTest.replaceContextProperty("zentoLiveClient", controller)
            zentoTest.replaceContextProperty("oxTracking", tracker)
            var component = Qt.createComponent("qrc:/src/ExampleOverlayControl.qml")
            compare(component.status, Component.Ready, component.errorString())
            var overlay = createTemporaryObject(component, host)
            closeSpy.clear()
            closeSpy.target = overlay
            return overlay
        }

        // The overlay's timer that closes the Dev Menu button: the one running once it is made.
        function hideTimerOf(overlay) {
            var running = []
            for (var i = 0; i < overlay.resources.length; ++i) {
                var child = overlay.resources[i]
                if (String(child).indexOf("QQmlTimer") === 0 && child.running)
                    running.push(child)
            }
            compare(running.length, 1, "timers running on the new overlay")
            return running[0]
        }

        // Waits for the button to close by itself. It does once, when its timer has run out and
        // not before, however long that takes on a loaded machine.
        function waitForButtonToClose(overlay) {
            var hideTimer = hideTimerOf(overlay)
            compare(overlay.buttonState, "open")
            var changes = []
            overlay.buttonStateChanged.connect(function () {
                changes.push(overlay.buttonState + (hideTimer.running ? " while its timer runs"
                                                                      : " as its timer ran out"))
            })
            tryCompare(overlay, "buttonState", "closed", outlasting(hideTimer.interval))
            compare(changes, ["closed as its timer ran out"])
        }

        function titles(options) {
            return options.map(function (option) { return option.title })
        }

        function test_devMenuOptions_data() {
            var themes = ["Theme: iOS", "Theme: Android", "Theme: Desktop"]
            return [
                { tag: "project", current: { "type": "project", "docLink": "https://d",
                                             "sourceUrl": "https://s" },
                  input: undefined, os: "linux", env: {}, titles: themes.concat(["Exit Preview"]) },
                { tag: "example with docs and source",
                  current: { "type": "example", "docLink": "https://d", "sourceUrl": "https://s" },
                  input: undefined, os: "linux", env: {},
                  titles: themes.concat(["Documentation", "Source Code", "Exit Preview"]) },
                { tag: "demo with cloud ide", current: { "type": "demo", "docLink": "",
                                                         "cideUrl": "https://c", "sourceUrl": "s" },
                  input: undefined, os: "linux", env: {},
                  titles: themes.concat(["Cloud IDE", "Exit Preview"]) },
                { tag: "no exit by environment", current: { "type": "project" }, input: undefined,
                  os: "linux", env: { "ZN_LC_NO_EXIT": "1" }, titles: themes },
                { tag: "no exit with a match id", current: { "type": "project" },
                  input: { "matchId": "m" }, os: "linux", env: {}, titles: themes },
                { tag: "ios names material", current: { "type": "project" }, input: undefined,
                  os: "ios", env: {},
                  titles: ["Theme: iOS", "Theme: Material", "Theme: Desktop", "Exit Preview"] }
            ]
        }

        function test_devMenuOptions(data) {
            var overlay = createOverlay({ "type": "project" }, undefined)
            compare(titles(overlay.buildOptions(data.current, data.input, data.os, data.env)),
                    data.titles)
        }

        function test_escape_data() {
            return [
                { tag: "example in the dev app", current: { "type": "example" }, devApp: true,
                  input: undefined, typing: false, leaves: true },
                { tag: "demo in the dev app", current: { "type": "demo" }, devApp: true,
                  input: undefined, typing: false, leaves: true },
                { tag: "example in the dev app, typing in a text field",
                  current: { "type": "example" }, devApp: true, input: undefined, typing: true,
                  leaves: true },
                { tag: "project from a server", current: { "type": "project" }, devApp: true,
                  input: undefined, typing: false, leaves: false },
                { tag: "project from a server, typing in a text field",
                  current: { "type": "project" }, devApp: true, input: undefined, typing: true,
                  leaves: false },
                { tag: "example in the live client", current: { "type": "example" }, devApp: false,
                  input: undefined, typing: false, leaves: false },
                { tag: "example without exit", current: { "type": "example" }, devApp: true,
                  input: { "matchId": "m" }, typing: false, leaves: false }
            ]
        }

        // Escape pressed in the window: a catalogue entry in the dev app is left, as "Exit
        // Preview" does, also while a text field that does not take Escape has the focus;
        // anything else is left to the window's own rule.
        function test_escape(data) {
            var overlay = createOverlay(data.current, data.input, data.devApp)
            compare(overlay.leavesOnEscape, data.leaves)
            textLine.text = ""
            if (data.typing)
                textLine.forceActiveFocus()
            else
                textLine.focus = false
            compare(textLine.activeFocus, data.typing)
            keyClick(Qt.Key_A)
            wait(20)
            compare(closeSpy.count, 0)
            compare(textLine.text, data.typing ? "a" : "")
            keyClick(Qt.Key_Escape)
            if (data.leaves)
                tryCompare(closeSpy, "count", 1, outlasting(0))
            else
                wait(50)
            compare(closeSpy.count, data.leaves ? 1 : 0)
            compare(textLine.text, data.typing ? "a" : "")
        }

        function test_devMenuButtonAndExit() {
            var overlay = createOverlay({ "type": "project" }, undefined)
            compare(titles(overlay.options).pop(), "Exit Preview")
            // Closes by itself, a click opens it, the next would show the options.
            waitForButtonToClose(overlay)
            overlay.buttonClicked()
            compare(overlay.buttonState, "open")
            compare(tracker.names(), ["LC: Click DevMenu Overlay open"])

            overlay.runOption({ "title": "Theme: Material", "callback": "theme-android" })
            compare(JSON.parse(tracker.events[1].properties), { "button": "Theme: Android" })
            overlay.runOption(overlay.options[overlay.options.length - 1])
            compare(closeSpy.count, 1)
        }

        Component {
            id: edgeControlComponent
            // A project's control at the window's right edge, level with the Dev Menu button.
            Rectangle {
                property int clicks: 0
                width: 40
                height: 40
                x: host.width - width - 4
                y: (host.height - height) / 2
                MouseArea {
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: parent.clicks++
                }
            }
        }

        // The closed button leaves the project's control beside it alone: hovering and clicking
        // the control reach the control and do not open the menu; the part of the button left on
        // the window still opens it.
        function test_closedButtonLeavesTheControlsBesideIt() {
            var control = createTemporaryObject(edgeControlComponent, host)
            var overlay = createOverlay({ "type": "project" }, undefined)
            var button = findChild(overlay, "devMenuButton")
            verify(button)
            waitForButtonToClose(overlay)
            // The closing animation.
            tryCompare(button.transitions[0], "running", false, outlasting(200))
            compare(button.anchors.rightMargin, -0.75 * button.width)
            var onControl = control.mapToItem(host, control.width / 2, control.height / 2)
            var buttonLeft = button.mapToItem(host, 0, 0).x
            verify(buttonLeft > onControl.x, "the control's centre is left of the closed button")
            mouseMove(host, onControl.x, onControl.y)
            mouseClick(host, onControl.x, onControl.y)
            compare(control.clicks, 1)
            compare(overlay.buttonState, "closed")
            compare(tracker.names(), [])

            // The visible part of the closed button opens it.
            var onButton = button.mapToItem(host, 5, button.height / 2)
            verify(onButton.x < host.width)
            mouseClick(host, onButton.x, onButton.y)
            compare(overlay.buttonState, "open")
            compare(tracker.names(), ["LC: Click DevMenu Overlay open"])
            compare(control.clicks, 1)
        }
    }
}
