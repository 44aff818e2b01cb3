import QtQuick 2.12
import QtQuick.Controls 2.12 as QC2
import QtTest 1.12
import Zento 3.0

// Check boxes, radio buttons, switches and sliders, driven by real mouse events.
Item {
    id: root
    width: 600
    height: 400

    TestCase {
        id: testCase
        name: "Toggles"
        when: windowShown

        Component {
            id: switchComponent
            AppSwitch { x: 20; y: 20 }
        }

        Component {
            id: checkBoxComponent
            AppCheckBox { x: 20; y: 20; text: "Remember me" }
        }

        Component {
            id: radioGroupComponent
            Column {
                property alias first: first
                property alias second: second
                AppRadio { id: first; text: "First"; checked: true }
                AppRadio { id: second; text: "Second" }
            }
        }

        Component {
            id: sliderComponent
            AppSlider { x: 20; y: 20; width: 212 }
        }

        Component {
            id: rangeSliderComponent
            AppRangeSlider { x: 20; y: 20; width: 212; first.value: 0.25; second.value: 0.75 }
        }

        Component {
            id: sliderHandleComponent
            AppSliderHandle { x: 20; y: 20; knobShadow: true }
        }

        // Counts the haptic feedback the switch asks for.
        QtObject {
            id: hapticNativeUtils
            property int impacts: 0
            function provideImpactFeedback() {
                impacts++
            }
        }

        SignalSpy { id: toggledSpy; signalName: "toggled" }
        SignalSpy { id: clickedSpy; signalName: "clicked" }

        function cleanup() {
            zentoTest.setNativeUtils(null)
            hapticNativeUtils.impacts = 0
            toggledSpy.clear()
            toggledSpy.target = null
            clickedSpy.clear()
            clickedSpy.target = null
            Theme.reset()
        }

        function test_switchSize_data() {
            return [
                { tag: "android", platform: "android", height: 20, ratio: 0.58, border: 0 },
                { tag: "ios", platform: "ios", height: 30, ratio: 0.60, border: 30 * 0.048 }
            ]
        }

        function test_switchSize(data) {
            Theme.platform = data.platform
            var control = createTemporaryObject(switchComponent, root)
            compare(control.height, Theme.dp(data.height))
            compare(control.width, Theme.dp(data.height) / data.ratio)
            compare(control.backgroundBorderWidth, data.border)
            compare(findChild(control, "knob").height, control.height - 2 * data.border)
        }

        function test_switchRefusesUndrawableSize_data() {
            return [
                { tag: "width -1e30", property: "width", value: -1e30 },
                { tag: "height +Infinity", property: "height", value: Infinity },
                { tag: "height -Infinity", property: "height", value: -Infinity },
                { tag: "width 1e30", property: "width", value: 1e30 },
                { tag: "height 2^31", property: "height", value: 2147483648 }
            ]
        }

        // Its shadow's texture cannot take such a size: it is refused and the switch keeps its
        // place and size in the window.
        function test_switchRefusesUndrawableSize(data) {
            var control = createTemporaryObject(switchComponent, root)
            var before = control.mapToItem(root, 0, 0, control.width, control.height)
            ignoreWarning(new RegExp("AppSwitch: " + data.property + " .* refused"))
            control[data.property] = data.value
            wait(0)
            var after = control.mapToItem(root, 0, 0, control.width, control.height)
            compare(after.x, before.x)
            compare(after.y, before.y)
            compare(after.width, before.width)
            compare(after.height, before.height)
            control.height = 40 // a sane size still applies
            compare(control.height, 40)
        }

        function test_sliderHandleHugeSize_data() {
            return [
                { tag: "size 2^31", value: 2147483648, drawn: true },
                { tag: "size 1e30", value: 1e30, drawn: true },
                { tag: "size +Infinity", value: Infinity, drawn: false }
            ]
        }

        // The knob's shadow takes a huge size only up to its bound and draws nothing for an
        // endless one, with a warning; the knob keeps the size it was given.
        function test_sliderHandleHugeSize(data) {
            var handle = createTemporaryObject(sliderHandleComponent, root)
            var knob = findChild(handle, "knob")
            ignoreWarning(/ControlShadow: a shadow of .* is (drawn up to 4096 pixels on each side|not drawn)/)
            handle.size = data.value
            waitForRendering(handle)
            var shadow = null
            for (var i = 0; i < handle.children.length; ++i) {
                if (handle.children[i].largestSize !== undefined)
                    shadow = handle.children[i]
            }
            verify(shadow)
            compare(knob.width, data.value)
            var drawn = shadow.children[0]
            compare(drawn.visible, data.drawn)
            verify(drawn.width <= shadow.largestSize && drawn.height <= shadow.largestSize)
            handle.size = 30
            waitForRendering(handle)
            compare(drawn.width, 30)
            compare(drawn.mapToItem(root, 0, 0).x, knob.mapToItem(root, 0, 0).x)
        }

        function test_switchClick_data() {
            return [
                { tag: "updates", updateChecked: true, checked: [true, false] },
                { tag: "app decides", updateChecked: false, checked: [false, false] }
            ]
        }

        function test_switchClick(data) {
            var control = createTemporaryObject(switchComponent, root,
                                                { updateChecked: data.updateChecked })
            toggledSpy.target = control
            mouseClick(control)
            compare(toggledSpy.count, 1)
            compare(control.checked, data.checked[0])
            control.toggle()
            compare(toggledSpy.count, 2)
            compare(control.checked, data.checked[1])
            // Setting the value it has already changes nothing.
            control.setChecked(control.checked)
            compare(toggledSpy.count, 2)
        }

        // The knob dragged past the middle turns the switch on; dragged less, it stays off.
        function test_switchDrag_data() {
            return [
                { tag: "past the middle", distance: 20, checked: true, toggles: 1, impacts: 1 },
                { tag: "before the middle", distance: 8, checked: false, toggles: 0, impacts: 0 },
                { tag: "back past the middle", start: true, distance: -20, checked: false,
                  toggles: 1, impacts: 1 },
                { tag: "back before the middle", start: true, distance: -8, checked: true,
                  toggles: 0, impacts: 0 }
            ]
        }

        function test_switchDrag(data) {
            var control = createTemporaryObject(switchComponent, root,
                                                { height: 40, width: 40 / 0.6, checked: !!data.start })
            zentoTest.setNativeUtils(hapticNativeUtils)
            toggledSpy.target = control
            var knob = findChild(control, "knob")
            tryCompare(knob, "x", data.start ? control.width - control.backgroundBorderWidth - knob.width
                                             : control.backgroundBorderWidth)
            var x = knob.x + knob.width / 2
            var y = control.height / 2
            var direction = data.distance > 0 ? 1 : -1
            mousePress(control, x, y)
            // The first step passes the drag threshold; the knob follows from there.
            x += direction * 12
            mouseMove(control, x, y, -1, Qt.LeftButton)
            for (var moved = 0; moved !== data.distance; moved += direction * 4) {
                x += direction * 4
                mouseMove(control, x, y, -1, Qt.LeftButton)
            }
            compare(control.effectiveChecked, data.checked)
            compare(control.checked, !!data.start)
            compare(toggledSpy.count, 0)
            mouseRelease(control, x, y)
            compare(control.checked, data.checked)
            compare(toggledSpy.count, data.toggles)
            compare(hapticNativeUtils.impacts, data.impacts)
            // The knob glides back to its resting place.
            tryCompare(knob, "x", data.checked ? control.width - control.backgroundBorderWidth - knob.width
                                               : control.backgroundBorderWidth)
        }

        function test_switchDragWithoutUpdate() {
            var control = createTemporaryObject(switchComponent, root,
                                                { height: 40, width: 40 / 0.6, updateChecked: false })
            toggledSpy.target = control
            var knob = findChild(control, "knob")
            var x = knob.x + knob.width / 2
            mousePress(control, x, 20)
            for (var step = 0; step < 8; ++step) {
                x += 4
                mouseMove(control, x, 20, -1, Qt.LeftButton)
            }
            verify(control.effectiveChecked)
            mouseRelease(control, x, 20)
            compare(toggledSpy.count, 1)
            verify(!control.checked)
            verify(!control.effectiveChecked)
        }

        function test_checkBoxPlatform_data() {
            return [
                { tag: "android", platform: "android", icon: "done", iconSize: 20 },
                { tag: "ios", platform: "ios", icon: IconType.check, iconSize: 17 },
                { tag: "linux", platform: "linux", icon: IconType.check, iconSize: 17 }
            ]
        }

        function test_checkBoxPlatform(data) {
            Theme.platform = data.platform
            var box = createTemporaryObject(checkBoxComponent, root)
            compare(box.icon, data.icon)
            compare(box.iconSize, Theme.dp(data.iconSize))
            compare(box.checkBoxSize, Theme.dp(20))
            compare(box.spacing, Theme.dp(12))
            compare(box.labelFontSize, Theme.sp(16))
            compare(findChild(box, "label").color, Theme.appCheckBox.labelColorOff)
            box.checked = true
            compare(findChild(box, "label").color, Theme.appCheckBox.labelColorOn)
            box.text = ""
            compare(box.spacing, 0)
        }

        function test_checkBoxClick_data() {
            return [
                { tag: "updates", updateChecked: true, checked: true },
                { tag: "app decides", updateChecked: false, checked: false }
            ]
        }

        function test_checkBoxClick(data) {
            var box = createTemporaryObject(checkBoxComponent, root, { updateChecked: data.updateChecked })
            var checkedWhenClicked = []
            box.clicked.connect(function () { checkedWhenClicked.push(box.checked) })
            mousePress(box, 5, box.height / 2)
            verify(box.pressed)
            mouseRelease(box, 5, box.height / 2)
            compare(checkedWhenClicked, [data.checked])
            compare(box.checked, data.checked)
            // The checked look grows while the unchecked one shrinks.
            var iconOn = findChild(box, "iconOn")
            tryCompare(iconOn, "scale", data.checked ? 1 : 0)
            // Released outside: no click.
            mousePress(box, 5, box.height / 2)
            mouseMove(box, box.width + 30, box.height / 2, -1, Qt.LeftButton)
            mouseRelease(box, box.width + 30, box.height / 2)
            compare(checkedWhenClicked.length, 1)
        }

        function test_radioGroup() {
            var group = createTemporaryObject(radioGroupComponent, root)
            var first = group.first
            var second = group.second
            clickedSpy.target = second
            toggledSpy.target = second
            compare(first.padding, 0)
            compare(first.labelFontSize, Theme.sp(16))
            mouseClick(second)
            compare(clickedSpy.count, 1)
            compare(toggledSpy.count, 1)
            verify(second.checked)
            verify(!first.checked)
            // A click on the checked radio keeps it checked.
            mouseClick(second)
            compare(clickedSpy.count, 2)
            compare(toggledSpy.count, 1)
            verify(second.checked)
            first.updateChecked = false
            mouseClick(first)
            verify(!first.checked)
            verify(second.checked)
        }

        function test_radioLook_data() {
            return [
                { tag: "android", platform: "android", icons: false },
                { tag: "ios", platform: "ios", icons: true }
            ]
        }

        function test_radioLook(data) {
            Theme.platform = data.platform
            var group = createTemporaryObject(radioGroupComponent, root)
            var radio = group.second
            compare(radio.useIcons, data.icons)
            compare(findChild(radio, "ring").visible, !data.icons)
            compare(findChild(radio, "label").color, Theme.appRadio.labelColorOff)
            mouseClick(radio)
            tryCompare(radio, "__fill", 1)
            compare(findChild(radio, "label").color, Theme.appRadio.labelColorOn)
            if (data.icons) {
                verify(findChild(radio, "iconOn").visible)
                verify(!findChild(radio, "iconOff").visible)
                compare(findChild(radio, "iconOn").size, radio.iconSize)
            } else {
                compare(findChild(radio, "fillOn").width, radio.circleSize * 0.52)
                compare(findChild(radio, "fillOff").width, 0)
            }
        }

        function test_slider_data() {
            return [
                { tag: "android", platform: "android", knob: 13, pressedScale: 1.5 },
                { tag: "ios", platform: "ios", knob: 30 * 0.906, pressedScale: 1 }
            ]
        }

        function test_slider(data) {
            Theme.platform = data.platform
            var slider = createTemporaryObject(sliderComponent, root)
            compare(slider.padding, Math.round(Theme.dp(6)))
            compare(slider.handle.width, Theme.dp(data.knob))
            compare(slider.handle.knobShadow, data.platform !== "android")
            var track = findChild(slider, "track")
            compare(track.height, Theme.dp(3))
            compare(track.width, slider.availableWidth)
            var knob = findChild(slider.handle, "knob")
            // Pressing the track at three quarters moves the knob there.
            var travel = slider.availableWidth - slider.handle.width
            var pressX = slider.leftPadding + slider.handle.width / 2 + 0.75 * travel
            mousePress(slider, pressX, slider.height / 2)
            tryCompare(knob, "scale", data.pressedScale)
            mouseRelease(slider, pressX, slider.height / 2)
            fuzzyCompare(slider.value, 0.75, 0.01)
            var tint = findChild(slider, "tint")
            compare(tint.x, slider.handle.width / 2)
            fuzzyCompare(tint.width, slider.visualPosition * travel, 0.01)
            tryCompare(knob, "scale", 1)
        }

        function test_rangeSlider() {
            var slider = createTemporaryObject(rangeSliderComponent, root, { firstKnobColor: "red" })
            compare(slider.secondKnobColor, slider.firstKnobColor)
            compare(slider.second.handle.knobColor, slider.firstKnobColor)
            slider.secondKnobColor = "blue"
            compare(slider.first.handle.knobColor, slider.firstKnobColor)
            compare(String(slider.second.handle.knobColor), "#0000ff")
            var travel = slider.availableWidth - slider.firstKnobSize
            var tint = findChild(slider, "tint")
            fuzzyCompare(tint.x, slider.firstKnobSize / 2 + 0.25 * travel, 0.01)
            fuzzyCompare(tint.width, 0.5 * travel, 0.01)
            // Dragging the second knob to the end widens the tint.
            var startX = slider.second.handle.x + slider.second.handle.width / 2
            var y = slider.height / 2
            mousePress(slider, startX, y)
            verify(slider.second.pressed)
            verify(slider.second.handle.pressed)
            mouseMove(slider, startX + 20, y, -1, Qt.LeftButton)
            mouseMove(slider, slider.width, y, -1, Qt.LeftButton)
            mouseRelease(slider, slider.width, y)
            compare(slider.second.value, 1)
            fuzzyCompare(tint.width, 0.75 * travel, 0.01)
        }
    }
}
