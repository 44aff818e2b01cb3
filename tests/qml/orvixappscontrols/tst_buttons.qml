import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// Buttons, icons, images and the touch ripple, driven by real mouse events.
Item {
    id: root
    width: 600
    height: 400

    TestCase {
        id: testCase
        name: "Buttons"
        when: windowShown

        Component {
            id: buttonComponent
            AppButton { text: "Send" }
        }

        Component {
            id: iconButtonComponent
            IconButton { icon: IconType.heart; selectedIcon: IconType.hearto }
        }

        Component {
            id: imageComponent
            AppImage {}
        }

        Component {
            id: roundedComponent
            RoundedImage { width: 40; height: 40 }
        }

        Component {
            id: fabComponent
            Item {
                width: 300
                height: 300
                property alias fab: fab
                FloatingActionButton { id: fab }
            }
        }

        Component {
            id: indicatorComponent
            AppActivityIndicator {}
        }

        Component {
            id: rippleAreaComponent
            RippleMouseArea { width: 200; height: 100 }
        }

        SignalSpy { id: clickSpy; signalName: "clicked" }

        readonly property url green: Qt.resolvedUrl("data/green.png")

        function cleanup() {
            Theme.reset()
            clickSpy.clear()
            clickSpy.target = null
        }

        function label(button) {
            return findChild(button, "text")
        }

        function background(button) {
            return findChild(button, "background")
        }

        function test_appButtonPlatform_data() {
            return [
                { tag: "ios", platform: "ios", flat: true, minimumWidth: 64, textSize: 15,
                  capitalization: Font.MixedCase, bold: false, ripple: false, shadow: false },
                { tag: "android", platform: "android", flat: false, minimumWidth: 96, textSize: 12,
                  capitalization: Font.AllUppercase, bold: true, ripple: true, shadow: true },
                { tag: "linux", platform: "linux", flat: false, minimumWidth: 96, textSize: 12,
                  capitalization: Font.MixedCase, bold: false, ripple: false, shadow: true }
            ]
        }

        function test_appButtonPlatform(data) {
            Theme.platform = data.platform
            var button = createTemporaryObject(buttonComponent, root)
            compare(button.flat, data.flat)
            compare(button.minimumWidth, Theme.dp(data.minimumWidth))
            compare(button.textSize, Theme.sp(data.textSize))
            compare(label(button).font.pixelSize, Theme.sp(data.textSize))
            compare(label(button).font.capitalization, data.capitalization)
            compare(label(button).font.bold, data.bold)
            compare(button.rippleEffect, data.ripple)
            compare(button.dropShadow, data.shadow)
            compare(background(button).visible, !data.flat)
            // A short text: the minimum size plus the margins on each side.
            compare(button.width, Theme.dp(data.minimumWidth) + 2 * button.horizontalMargin)
            compare(button.height, Theme.dp(36) + 2 * button.verticalMargin)
            compare(button.currentTextColor, data.flat ? Theme.appButton.flatTextColor
                                                       : Theme.appButton.textColor)
            if (!data.flat)
                compare(background(button).color, Theme.appButton.backgroundColor)
        }

        // A long text widens the button; an explicit width widens only the drawn background.
        function test_appButtonSizes() {
            var button = createTemporaryObject(buttonComponent, root,
                                               { text: "A rather long text on a button" })
            var text = label(button)
            compare(button.width, text.implicitWidth + 2 * button.horizontalPadding
                    + 2 * button.horizontalMargin)
            button.width = 20
            compare(background(button).width, text.implicitWidth + 2 * button.horizontalPadding)
            button.width = 500
            compare(background(button).width, 500 - 2 * button.horizontalMargin)
            compare(button.rippleMouseArea.width, background(button).width)
        }

        function shadowOf(item) {
            if (item.largestSize !== undefined && item.drawable !== undefined)
                return item
            for (var i = 0; i < item.children.length; ++i) {
                var found = shadowOf(item.children[i])
                if (found)
                    return found
            }
            return null
        }

        function test_appButtonHugeSize_data() {
            return [
                { tag: "width 2^31", property: "width", value: 2147483648, drawn: true },
                { tag: "width 1e30", property: "width", value: 1e30, drawn: true },
                { tag: "height +Infinity", property: "height", value: Infinity, drawn: false }
            ]
        }

        // The drop shadow draws into textures sized after itself: it takes a huge size only up
        // to its bound and draws nothing for an endless one, with one warning; the button keeps
        // the size it was given.
        function test_appButtonHugeSize(data) {
            Theme.platform = "android"
            var button = createTemporaryObject(buttonComponent, root)
            ignoreWarning(/ControlShadow: a shadow of .* is (drawn up to 4096 pixels on each side|not drawn)/)
            button[data.property] = data.value
            waitForRendering(button)
            var shadow = shadowOf(button)
            verify(shadow)
            compare(button[data.property], data.value)
            compare(shadow.drawable, data.drawn)
            var drawn = shadow.children[0]
            compare(drawn.visible, data.drawn)
            verify(drawn.width <= shadow.largestSize)
            verify(drawn.height <= shadow.largestSize)
            if (data.drawn)
                compare(drawn.mapToItem(root, 0, 0).x, background(button).mapToItem(root, 0, 0).x)
            button[data.property] = 3 * data.value // no second warning
            waitForRendering(button)
            button.width = 200
            button.height = 60
            waitForRendering(button)
            compare(drawn.width, background(button).width)
            verify(drawn.visible)
        }

        // A layout that passes through an endless size on its way to a finite one draws the
        // shadow at the final size and warns of nothing.
        function test_appButtonPassingHugeSize() {
            Theme.platform = "android"
            var button = createTemporaryObject(buttonComponent, root)
            var shadow = shadowOf(button)
            verify(shadow)
            button.width = Infinity
            button.width = 200
            waitForRendering(button)
            verify(!shadow.__warned)
            verify(shadow.drawable)
            compare(shadow.children[0].width, background(button).width)
        }

        function test_appButtonDisabled() {
            var button = createTemporaryObject(buttonComponent, root, { enabled: false })
            compare(button.currentTextColor, button.textColorDisabled)
            compare(background(button).color, button.disabledColor)
            compare(button.dropShadow, false)
            clickSpy.target = button
            mouseClick(button)
            compare(clickSpy.count, 0)
        }

        function test_appButtonSideIcons() {
            var button = createTemporaryObject(buttonComponent, root, { iconLeft: IconType.check })
            verify(button.leftItem)
            compare(button.leftItem.icon, IconType.check)
            compare(button.leftItem.size, button.iconSize)
            compare(button.rightItem, null)
            var before = button.width
            button.iconRight = IconType.times
            verify(button.rightItem)
            verify(button.width >= before)
            button.iconLeft = IconType.star
            compare(button.leftItem.icon, IconType.star)
        }

        function test_appButtonClick() {
            var button = createTemporaryObject(buttonComponent, root)
            clickSpy.target = button
            mousePress(button)
            verify(button.pressed)
            compare(button.currentTextColor, button.textColorPressed)
            mouseRelease(button)
            verify(!button.pressed)
            compare(clickSpy.count, 1)
        }

        function test_appButtonCheckable() {
            var button = createTemporaryObject(buttonComponent, root, { checkable: true })
            mouseClick(button)
            verify(button.checked)
            mouseClick(button)
            verify(!button.checked)
        }

        // A press released outside the button does not click it.
        function test_appButtonReleaseOutside() {
            var button = createTemporaryObject(buttonComponent, root, { x: 100, y: 100 })
            clickSpy.target = button
            var centerX = button.width / 2
            var centerY = button.height / 2
            mousePress(button, centerX, centerY)
            mouseMove(button, -20, centerY, -1, Qt.LeftButton)
            mouseRelease(button, -20, centerY)
            compare(clickSpy.count, 0)
            verify(!button.pressed)
        }

        // A press that wanders more than 100 dp inside a wide button is cancelled.
        function test_pressMovedAway_data() {
            return [
                { tag: "moved 99 dp", distance: 99, clicks: 1 },
                { tag: "moved 101 dp", distance: 101, clicks: 0 },
                { tag: "moved 60+50 dp", distance: 60, down: 50, clicks: 0 },
                { tag: "android moved 101 dp", distance: 101, clicks: 0, platform: "android" }
            ]
        }

        function test_pressMovedAway(data) {
            if (data.platform)
                Theme.platform = data.platform
            var button = createTemporaryObject(buttonComponent, root, { width: 400, height: 300 })
            clickSpy.target = button
            var startX = 100
            var startY = 100
            var endX = startX + Theme.dp(data.distance)
            var endY = startY + Theme.dp(data.down || 0)
            mousePress(button, startX, startY)
            mouseMove(button, endX, endY, -1, Qt.LeftButton)
            mouseRelease(button, endX, endY)
            compare(clickSpy.count, data.clicks)
            // The cancelled area takes presses again a moment later.
            tryCompare(button.rippleMouseArea, "visible", true)
            mouseClick(button, startX, startY)
            compare(clickSpy.count, data.clicks + 1)
        }

        function test_iconButtonToggle() {
            var button = createTemporaryObject(iconButtonComponent, root, { toggle: true })
            verify(button.width >= Theme.dp(44))
            verify(button.height >= Theme.dp(44))
            var order = []
            button.toggled.connect(function () { order.push("toggled:" + button.selected) })
            button.clicked.connect(function () { order.push("clicked") })
            compare(button.iconTextItem.text, IconType.heart)
            mouseClick(button)
            compare(order, ["toggled:true", "clicked"])
            compare(button.iconTextItem.text, IconType.hearto)
            mouseClick(button)
            compare(order, ["toggled:true", "clicked", "toggled:false", "clicked"])
            compare(button.iconTextItem.text, IconType.heart)
        }

        function test_iconButtonColors() {
            var button = createTemporaryObject(iconButtonComponent, root)
            var pressedSpy = signalSpyComponent.createObject(button, { target: button, signalName: "pressed" })
            compare(button.iconTextItem.color, Theme.tintColor)
            mousePress(button)
            compare(pressedSpy.count, 1)
            compare(String(button.iconTextItem.color), String(Theme.tintLightColor))
            compare(button.iconTextItem.text, IconType.hearto)
            mouseRelease(button)
            compare(button.iconTextItem.text, IconType.heart)
            verify(!button.selected)
            button.enabled = false
            compare(button.iconTextItem.color, Theme.disabledColor)
        }

        Component {
            id: signalSpyComponent
            SignalSpy {}
        }

        function test_imageFallback() {
            var image = createTemporaryObject(imageComponent, root, { defaultSource: green })
            compare(image.source, green)
            verify(image.error)
            ignoreWarning(new RegExp("Cannot open"))
            image.source = Qt.resolvedUrl("data/missing.png")
            tryCompare(image, "source", green)
            tryCompare(image, "status", Image.Ready)
            verify(image.error)
            compare(image.sourceSize.width, 8)
            image.source = green
            image.defaultSource = Qt.resolvedUrl("data/other.png")
            verify(!image.error)
        }

        function test_roundedImage_data() {
            return [
                { tag: "rounded", radius: 4, masked: true },
                { tag: "square", radius: 0, masked: false }
            ]
        }

        function test_roundedImage(data) {
            var rounded = createTemporaryObject(roundedComponent, root,
                                                { radius: data.radius, source: green })
            compare(rounded.fillMode, Image.PreserveAspectFit)
            compare(rounded.border.width, 0)
            tryCompare(rounded.img, "status", Image.Ready)
            tryCompare(rounded, "__masked", data.masked)
            compare(rounded.img.visible, !data.masked)
        }

        function test_floatingActionButton_data() {
            return [
                { tag: "android", platform: "android", shown: true },
                { tag: "ios", platform: "ios", shown: false },
                { tag: "linux", platform: "linux", shown: false }
            ]
        }

        function test_floatingActionButton(data) {
            Theme.platform = data.platform
            var holder = createTemporaryObject(fabComponent, root)
            var fab = holder.fab
            compare(fab.visible, data.shown)
            compare(fab.enabled, data.shown)
            compare(fab.width, Theme.dp(50))
            compare(fab.icon, IconType.star)
            var padding = Theme.dp(Theme.navigationBar.defaultBarItemPadding)
            compare(fab.x + fab.width, holder.width - padding)
            compare(fab.y + fab.height, holder.height - padding)
            if (!data.shown)
                return
            clickSpy.target = fab
            // The touch area reaches half the bar padding beyond the circle.
            mouseClick(holder, fab.x - padding / 4, fab.y + fab.height / 2)
            compare(clickSpy.count, 1)
        }

        function test_activityIndicator() {
            var indicator = createTemporaryObject(indicatorComponent, root)
            compare(indicator.width, Theme.dp(48))
            compare(indicator.iconSize, Theme.dp(48) / 2)
            verify(indicator.animating)
            var icon = indicator.children[0]
            tryVerify(function () { return icon.rotation > 0 })
            indicator.stopAnimating()
            verify(!indicator.animating)
            verify(icon.visible)
            indicator.hidesWhenStopped = true
            verify(!icon.visible)
            indicator.toggleAnimating()
            verify(indicator.animating)
            verify(icon.visible)
        }

        // The ripple shows on the Android theme only and ends after the release.
        function test_ripple_data() {
            return [
                { tag: "android", platform: "android", shown: true },
                { tag: "ios", platform: "ios", shown: false }
            ]
        }

        function test_ripple(data) {
            Theme.platform = data.platform
            var area = createTemporaryObject(rippleAreaComponent, root, { circularBackground: false })
            var effect = area.children[1]
            verify(effect.hasOwnProperty("startEffect"))
            compare(area.clip, true)
            mousePress(area, 50, 50)
            compare(effect.visible, data.shown)
            compare(effect.width, area.width)
            // The slow effect starts a quarter second into the press.
            if (data.shown)
                tryCompare(effect, "__growing", true)
            mouseRelease(area, 50, 50)
            tryCompare(effect, "visible", false)
            compare(effect.__growing, false)
        }

        function test_rippleOverridePressedState() {
            Theme.platform = "android"
            var area = createTemporaryObject(rippleAreaComponent, root)
            var effect = area.children[1]
            compare(effect.width, 2 * 0.75 * 100)
            area.overridePressedState = true
            verify(effect.visible)
            verify(effect.__growing)
            area.overridePressedState = false
            tryCompare(effect, "visible", false)
        }
    }
}
