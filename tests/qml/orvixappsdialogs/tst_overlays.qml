import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// Modals and overlays in an app window: the modal stack, the back button, the close veto,
// background taps, a background kept between two openings, and the tool tip's placement.
TestCase {
    id: testCase
    name: "Overlays"
    when: windowShown

    Component { id: appComponent; AppFixture {} }
    Component { id: pageComponent; Page { title: "Second" } }

    Component {
        id: modalComponent
        AppModal {
            property bool veto: false
            onWillClose: {
                if (veto)
                    event.accepted = false
            }
            Rectangle { objectName: "sheetContent"; width: 50; height: 50; color: "green" }
        }
    }

    Component {
        id: overlayComponent
        AppOverlay {
            Rectangle {
                objectName: "overlayContent"
                anchors.centerIn: parent
                width: 100
                height: 60
                color: "white"
            }
        }
    }

    Component {
        id: toolTipComponent
        AppToolTip { text: "Tap here to add a note" }
    }

    Component {
        id: targetComponent
        Rectangle { width: 60; height: 30; color: "orange" }
    }

    Component { id: spyComponent; SignalSpy {} }

    property var app: null

    function createApp() {
        app = appComponent.createObject(null)
        verify(app)
        tryCompare(app, "isCompleted", true)
        tryVerify(function () { return app.contentItem.width > 0 })
        app.requestActivate()
        tryVerify(function () { return app.active })
        return app
    }

    function spy(target, signalName) {
        return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName })
    }

    function openModal(properties) {
        var modal = createTemporaryObject(modalComponent, app.stack.currentPage, properties || {})
        var opened = spy(modal, "opened")
        modal.open()
        opened.wait(20000)
        return modal
    }

    function cleanup() {
        // The theme stops asking the window for its density before the window goes.
        Theme.app = null
        if (app) {
            app.destroy()
            app = null
        }
        wait(0)
        Theme.app = null
        Theme.reset()
    }

    function test_modalStack() {
        createApp()
        app.stack.push(pageComponent)
        tryCompare(app.stack, "transitioning", false)
        var first = openModal()
        compare(first.parent, app.contentItem)
        compare(app.modalStack, [first])
        verify(first.isActiveModal)
        var second = openModal()
        compare(app.modalStack, [first, second])
        verify(second.z > first.z)
        verify(!first.isActiveModal)
        verify(second.isActiveModal)
        compare(app.modalCount, 2)

        var secondClosed = spy(second, "closed")
        keyClick(Qt.Key_Back)
        secondClosed.wait(20000)
        verify(first.visible)
        verify(!second.visible)
        compare(second.z, 0)
        compare(app.modalStack, [first])
        compare(app.stack.depth, 2)

        var firstClosed = spy(first, "closed")
        keyClick(Qt.Key_Back)
        firstClosed.wait(20000)
        compare(app.modalStack, [])
        verify(!app.modalVisible)
        compare(app.stack.depth, 2)
        // Now the page goes back.
        keyClick(Qt.Key_Back)
        tryCompare(app.stack, "depth", 1)
    }

    function test_willCloseVeto_data() {
        return [
            { tag: "close()", back: false },
            { tag: "back button", back: true }
        ]
    }

    function test_willCloseVeto(data) {
        createApp()
        app.stack.push(pageComponent)
        tryCompare(app.stack, "transitioning", false)
        var modal = openModal({ veto: true })
        var asked = spy(modal, "willClose")
        if (data.back)
            keyClick(Qt.Key_Back)
        else
            compare(modal.close(), false)
        compare(asked.count, 1)
        wait(400)
        verify(modal.visible)
        compare(app.modalStack, [modal])
        // The page below stays too.
        compare(app.stack.depth, 2)

        modal.veto = false
        var closed = spy(modal, "closed")
        if (data.back)
            keyClick(Qt.Key_Back)
        else
            compare(modal.close(), true)
        closed.wait(20000)
        compare(app.modalStack, [])
    }

    function test_sheetBackgroundTap_data() {
        return [
            { tag: "bottom sheet", fullscreen: false, closes: true },
            { tag: "bottom sheet, no background close", fullscreen: false, noBackground: true, closes: false },
            { tag: "full screen", fullscreen: true, closes: false }
        ]
    }

    function test_sheetBackgroundTap(data) {
        createApp()
        var modal = openModal({ fullscreen: data.fullscreen, closeOnBackgroundClick: !data.noBackground })
        compare(modal.contentItem.y, data.fullscreen ? modal.topPadding : modal.height - modal.modalHeight)
        // A tap on the sheet stays in it.
        mouseClick(modal, modal.width / 2, modal.height - 5)
        wait(100)
        verify(modal.visible)
        mouseClick(modal, modal.width / 2, 1)
        if (data.closes)
            tryCompare(modal, "visible", false, 20000)
        else
            wait(500)
        compare(modal.visible, !data.closes)
    }

    function test_closeWhileOpening_data() {
        return [
            { tag: "full screen", fullscreen: true },
            { tag: "bottom sheet", fullscreen: false },
            { tag: "before the first frame", fullscreen: true, now: true }
        ]
    }

    // A modal closed while it still slides up goes away, and opens again afterwards.
    function test_closeWhileOpening(data) {
        createApp()
        var modal = createTemporaryObject(modalComponent, app.stack.currentPage,
                                          { fullscreen: data.fullscreen })
        var opened = spy(modal, "opened")
        var closed = spy(modal, "closed")
        modal.open()
        if (!data.now) {
            tryVerify(function () { return modal.contentItem.y < modal.height - 10 })
            verify(modal.contentItem.y > modal.height - modal.contentHeight)
        }
        verify(modal.close())
        closed.wait(20000)
        wait(600) // longer than the opening would have taken
        verify(!modal.visible)
        compare(opened.count, 0)
        compare(closed.count, 1)
        compare(app.modalStack, [])

        modal.open()
        opened.wait(20000)
        compare(modal.contentItem.y, modal.height - modal.contentHeight)
        compare(app.modalStack, [modal])
    }

    Component {
        id: earlyModalApp
        AppFixture {
            property alias modal: earlyModal
            AppModal {
                id: earlyModal
                fullscreen: false
                Component.onCompleted: open()
            }
        }
    }

    function test_modalOpenedBeforeLayout_data() {
        return [
            { tag: "left open", close: false },
            { tag: "closed while it slides up", close: true }
        ]
    }

    // Opened before the window has its size, the sheet still ends at the bottom of the laid-out
    // window, and a close during the slide still takes it away.
    function test_modalOpenedBeforeLayout(data) {
        app = earlyModalApp.createObject(null)
        verify(app)
        var modal = app.modal
        var closed = spy(modal, "closed")
        verify(modal.visible)
        compare(app.modalStack, [modal])
        if (data.close) {
            verify(modal.__animating)
            verify(modal.close())
            closed.wait(20000)
            verify(!modal.visible)
            compare(app.modalStack, [])
            verify(app.contentItem.height > 0)
            return
        }
        tryVerify(function () { return app.contentItem.height > 0 })
        compare(modal.height, app.contentItem.height)
        tryVerify(function () { return !modal.__animating }, 20000)
        verify(modal.visible)
        compare(modal.contentItem.y, modal.height - modal.modalHeight)
        // The sheet keeps to the bottom when the window changes its size.
        app.height += 40
        tryCompare(modal, "height", app.contentItem.height)
        compare(modal.contentItem.y, modal.height - modal.modalHeight)
        compare(closed.count, 0)
    }

    function test_overlayKeepsBackground() {
        createApp()
        var overlay = createTemporaryObject(overlayComponent, app.stack.currentPage)
        tryCompare(overlay, "parent", app.contentItem)
        var opened = spy(overlay, "opened")
        var closed = spy(overlay, "closed")
        var clicked = spy(overlay, "backgroundClicked")
        overlay.open()
        opened.wait(20000)
        verify(overlay.isOpen)
        compare(app.modalStack, [overlay])
        var content = findChild(overlay, "overlayContent")
        // Taps on the content stay in it; a tap beside it closes.
        mouseClick(content)
        wait(50)
        compare(clicked.count, 0)
        verify(overlay.isOpen)

        overlay.close(true)
        closed.wait(20000)
        verify(!overlay.isOpen)
        compare(app.modalStack, [])
        // The darkened background is still shown.
        verify(overlay.visible)
        verify(overlay.backgroundItem.visible)
        compare(overlay.backgroundItem.parent.opacity, 1)
        overlay.open()
        tryVerify(function () { return overlay.isOpening })
        verify(!overlay.backgroundOpenAnimation.running)
        verify(overlay.openAnimation.running)
        opened.wait(20000)

        mouseClick(overlay, 2, 2)
        compare(clicked.count, 1)
        closed.wait(20000)
        verify(!overlay.visible)
    }

    Component {
        id: sourceOverlayComponent
        AppOverlay {}
    }

    Component {
        id: contentComponent
        OverlayContent {}
    }

    function test_overlaySource_data() {
        return [
            { tag: "component", kind: "component" },
            { tag: "file", kind: "file" },
            { tag: "item", kind: "item" }
        ]
    }

    // What the overlay shows, and what becomes of it after closing.
    function test_overlaySource(data) {
        createApp()
        var page = app.stack.currentPage
        var overlay = createTemporaryObject(sourceOverlayComponent, page)
        var opened = spy(overlay, "opened")
        var closed = spy(overlay, "closed")
        var willDestroy = spy(overlay, "itemWillDestroy")
        var own = null
        if (data.kind === "component")
            overlay.setSource(contentComponent, { label: "from a component" })
        else if (data.kind === "file")
            overlay.setSource(Qt.resolvedUrl("OverlayContent.qml"), { label: "from a file" })
        else
            overlay.setSource(own = createTemporaryObject(contentComponent, page, { label: "own" }))
        wait(0)
        if (own)
            compare(own.parent, overlay.contentItem)
        else
            compare(overlay.item, null)
        overlay.open()
        opened.wait(20000)
        var shown = overlay.item
        verify(shown)
        compare(shown.objectName, "loadedContent")
        compare(shown.label, data.kind === "component" ? "from a component"
                           : data.kind === "file" ? "from a file" : "own")
        overlay.close()
        closed.wait(20000)
        compare(willDestroy.count, own ? 0 : 1)
        compare(overlay.item, own ? own : null)
        if (own) {
            // A new source hands the item back to where it came from.
            overlay.sourceUrl = Qt.resolvedUrl("OverlayContent.qml")
            tryCompare(own, "parent", page)
        }
    }

    function test_overlayBadFile() {
        createApp()
        var overlay = createTemporaryObject(sourceOverlayComponent, app.stack.currentPage)
        ignoreWarning(new RegExp("^Error loading component:"))
        overlay.sourceUrl = Qt.resolvedUrl("NoSuchContent.qml")
        wait(50)
        compare(overlay.item, null)
    }

    // On iOS a full-screen modal pushes the app's content back and brings it forward again.
    function test_modalPushesContentBack() {
        createApp()
        Theme.platform = "ios"
        var modal = openModal({ pushBackContent: app.stack })
        verify(modal.scaleFactor < 1)
        compare(app.stack.scale, modal.scaleFactor)
        var closed = spy(modal, "closed")
        modal.close()
        closed.wait(20000)
        compare(app.stack.scale, 1)
    }

    function test_overlayBackButton() {
        createApp()
        app.stack.push(pageComponent)
        tryCompare(app.stack, "transitioning", false)
        var overlay = createTemporaryObject(overlayComponent, app.stack.currentPage)
        var opened = spy(overlay, "opened")
        var closed = spy(overlay, "closed")
        overlay.open()
        opened.wait(20000)
        keyClick(Qt.Key_Back)
        closed.wait(20000)
        compare(app.stack.depth, 2)
    }

    function test_toolTipPlacement_data() {
        return [
            { tag: "target near the bottom", x: 200, fromBottom: 60, above: true },
            { tag: "target in the lower half", x: 200, fromBottom: 0.4, above: true },
            { tag: "target near the top", x: 200, y: 80, above: false },
            { tag: "target at the left edge", x: 0, y: 80, above: false },
            { tag: "target at the right edge, near the bottom", right: true, fromBottom: 60, above: true }
        ]
    }

    function test_toolTipPlacement(data) {
        createApp()
        var area = app.contentItem
        var target = createTemporaryObject(targetComponent, app.stack.currentPage)
        var origin = app.stack.currentPage.mapFromItem(area, 0, 0)
        var y = data.fromBottom === undefined ? data.y
              : data.fromBottom < 1 ? area.height * (1 - data.fromBottom) : area.height - data.fromBottom
        target.x = origin.x + (data.right ? area.width - target.width : data.x)
        target.y = origin.y + y
        var toolTip = createTemporaryObject(toolTipComponent, app.stack.currentPage, { target: target })
        var opened = spy(toolTip, "opened")
        toolTip.open()
        opened.wait(20000)
        compare(toolTip.placedAbove, data.above)

        var bubble = findChild(toolTip, "toolTipBubble")
        var arrow = findChild(toolTip, "toolTipArrow")
        var box = bubble.mapToItem(area, 0, 0)
        var targetBox = target.mapToItem(area, 0, 0)
        if (data.above)
            verify(box.y + bubble.height <= targetBox.y, "bubble above the target")
        else
            verify(box.y >= targetBox.y + target.height, "bubble below the target")
        verify(box.x >= 0 && box.x + bubble.width <= area.width, "bubble on screen")
        // The arrow points at the target's centre.
        var tip = arrow.mapToItem(area, arrow.width / 2, arrow.height / 2)
        compare(Math.round(tip.x), Math.round(targetBox.x + target.width / 2))
        // The text is the text as given.
        compare(findChild(toolTip, "toolTipContent").item.textFormat, Text.PlainText)
    }

    // A new target while open: the bubble closes and comes back at the new place.
    function test_toolTipFollowsTarget() {
        createApp()
        var page = app.stack.currentPage
        var first = createTemporaryObject(targetComponent, page, { x: 20, y: 100 })
        var second = createTemporaryObject(targetComponent, page, { x: 100, y: page.height - 80 })
        var toolTip = createTemporaryObject(toolTipComponent, page, { target: first })
        var opened = spy(toolTip, "opened")
        var closing = spy(toolTip, "closing")
        toolTip.open()
        opened.wait(20000)
        verify(!toolTip.placedAbove)
        toolTip.target = second
        closing.wait(20000)
        compare(closing.signalArguments[0][0], true)
        tryCompare(opened, "count", 2, 20000)
        verify(toolTip.placedAbove)
        verify(toolTip.isOpen)
    }
}
