import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// Dialogs in an app window: Dialog's buttons and taps, InputDialog's questions one after the
// other, the back button over pages, text from data shown as text, the platform's boxes one
// after the other, and the picture viewer.
TestCase {
    id: testCase
    name: "Dialogs"
    when: windowShown

    Component { id: appComponent; AppFixture {} }
    Component { id: pageComponent; Page { title: "Second" } }

    Component {
        id: dialogComponent
        Dialog {
            title: "Delete the note?"
            Rectangle { objectName: "dialogContent"; width: 40; height: 20; color: "red" }
        }
    }

    // The platform's boxes, answered when the test says so.
    Component {
        id: fakeNativeUtilsComponent
        QtObject {
            property var shown: []
            signal messageBoxFinished(bool accepted)
            signal textInputFinished(bool accepted, string enteredText)
            function displayMessageBox(title, description, buttons) {
                shown = shown.concat([{ kind: "box", title: title, description: description, buttons: buttons }])
            }
            function displayTextInput(title, description, placeholder, text) {
                shown = shown.concat([{ kind: "input", title: title, placeholder: placeholder, text: text }])
            }
        }
    }

    TextMetrics { id: metrics }

    SignalSpy { id: acceptedSpy; signalName: "accepted" }
    SignalSpy { id: canceledSpy; signalName: "canceled" }
    SignalSpy { id: closedSpy; signalName: "closed" }

    property var app: null
    property var answers: []

    function createApp() {
        app = appComponent.createObject(null)
        verify(app)
        tryCompare(app, "isCompleted", true)
        tryVerify(function () { return app.contentItem.width > 0 })
        compare(Theme.app, app)
        app.requestActivate()
        tryVerify(function () { return app.active })
        return app
    }

    function recorder(name) {
        return function () {
            var call = [name]
            for (var i = 0; i < arguments.length; ++i)
                call.push(arguments[i])
            answers = answers.concat([call])
        }
    }

    function pressBack() {
        keyClick(Qt.Key_Back)
    }

    function init() {
        answers = []
    }

    function cleanup() {
        for (var i = 0; i < 5 && (InputDialog.currentDialog || InputDialog.__shown); ++i) {
            InputDialog.close()
            wait(200)
        }
        PictureViewer.close()
        wait(200)
        acceptedSpy.target = null
        canceledSpy.target = null
        closedSpy.target = null
        acceptedSpy.clear()
        canceledSpy.clear()
        closedSpy.clear()
        // The theme stops asking the window for its density before the window goes.
        Theme.app = null
        if (app) {
            app.destroy()
            app = null
        }
        wait(0)
        zentoTest.setNativeUtils(null)
        Theme.app = null
        Theme.reset()
    }

    function test_dialogButtons_data() {
        return [
            { tag: "OK", button: "dialogOkButton", accepted: 1, canceled: 0, open: true },
            { tag: "Cancel", button: "dialogCancelButton", accepted: 0, canceled: 1, open: true },
            { tag: "tap on the box", button: "dialogContent", accepted: 0, canceled: 0, open: true },
            { tag: "tap outside", outside: true, accepted: 0, canceled: 0, open: false },
            { tag: "tap outside, not touchable", outside: true, untouchable: true, accepted: 0,
              canceled: 0, open: true }
        ]
    }

    function test_dialogButtons(data) {
        createApp()
        var dialog = createTemporaryObject(dialogComponent, app.stack.currentPage,
                                           { outsideTouchable: !data.untouchable })
        // The dialog covers the window, wherever it was declared.
        compare(dialog.parent, app.contentItem)
        compare(dialog.width, app.contentItem.width)
        verify(!dialog.visible)
        acceptedSpy.target = dialog
        canceledSpy.target = dialog
        closedSpy.target = dialog
        verify(dialog.open())
        verify(!dialog.open())
        compare(InputDialog.currentDialog, dialog)
        tryCompare(dialog, "opacity", 1)
        if (data.outside)
            mouseClick(dialog, 5, 5)
        else
            mouseClick(findChild(dialog, data.button))
        compare(acceptedSpy.count, data.accepted)
        compare(canceledSpy.count, data.canceled)
        compare(dialog.isOpen, data.open)
        // The buttons only signal; the owner closes.
        if (data.open) {
            verify(dialog.close())
            verify(!dialog.close())
        }
        compare(InputDialog.currentDialog, null)
        closedSpy.wait(20000)
        verify(!dialog.visible)
    }

    // A second question while one is showing waits its turn: both callers get their answers,
    // in order, each once.
    function test_inputDialogQueue() {
        createApp()
        var first = InputDialog.inputTextSingleLine(app, "Name?", "Your name", recorder("first"))
        verify(first)
        compare(InputDialog.currentDialog, first)
        var second = InputDialog.confirm(app, "Sure?", recorder("second"))
        compare(second, first)
        compare(answers, [])
        var input = findChild(first, "inputDialogSingleLine")
        tryVerify(function () { return input.activeFocus })
        tryCompare(first, "opacity", 1)
        keyClick(Qt.Key_A)
        keyClick(Qt.Key_B)
        keyClick(Qt.Key_Return)
        compare(answers, [["first", true, "ab"]])
        compare(InputDialog.currentDialog, null)
        tryVerify(function () { return InputDialog.currentDialog !== null })
        var next = InputDialog.currentDialog
        verify(next !== first)
        compare(next.title, "Sure?")
        verify(!findChild(next, "inputDialogSingleLine").visible)
        tryCompare(next, "opacity", 1)
        mouseClick(findChild(next, "dialogOkButton"))
        compare(answers, [["first", true, "ab"], ["second", true, ""]])
        wait(300)
        compare(InputDialog.currentDialog, null)
        compare(answers.length, 2)
    }

    function test_inputDialogAnswers_data() {
        return [
            { tag: "one line, OK", call: "inputTextSingleLine", typed: [Qt.Key_H, Qt.Key_I],
              button: "dialogOkButton", answer: [true, "hi"] },
            { tag: "one line, Cancel", call: "inputTextSingleLine", typed: [Qt.Key_H],
              button: "dialogCancelButton", answer: [false] },
            { tag: "several lines, OK", call: "inputTextMultiLine", typed: [Qt.Key_A, Qt.Key_Return, Qt.Key_B],
              button: "dialogOkButton", answer: [true, "a\nb"] },
            { tag: "confirm, OK", call: "confirm", typed: [], button: "dialogOkButton", answer: [true, ""] },
            { tag: "closed from outside", call: "confirm", typed: [], closeFromOutside: true, answer: [false] }
        ]
    }

    function test_inputDialogAnswers(data) {
        createApp()
        compare(app.inputDialogSingleton, InputDialog)
        var dialog = data.call === "confirm" ? InputDialog.confirm(app, "Question", recorder("q"))
                                             : InputDialog[data.call](app, "Question", "", recorder("q"))
        verify(!dialog.outsideTouchable)
        tryCompare(dialog, "opacity", 1)
        var input = dialog.input
        if (input)
            tryVerify(function () { return input.activeFocus })
        for (var i = 0; i < data.typed.length; ++i)
            keyClick(data.typed[i])
        if (data.closeFromOutside)
            verify(InputDialog.close())
        else
            mouseClick(findChild(dialog, data.button))
        compare(answers, [["q"].concat(data.answer)])
        compare(InputDialog.currentDialog, null)
        // The dialog goes once faded out, and answers nothing more.
        tryVerify(function () { return !InputDialog.__shown })
        compare(answers.length, 1)
    }

    function test_backButton_data() {
        return [
            { tag: "with Cancel", allowCancel: true, answers: [["question", false]], open: false },
            { tag: "without Cancel", allowCancel: false, answers: [], open: true }
        ]
    }

    // Back goes to the open dialog, not to the page below it.
    function test_backButton(data) {
        createApp()
        app.stack.push(pageComponent)
        tryCompare(app.stack, "transitioning", false)
        compare(app.stack.depth, 2)
        var dialog = InputDialog.confirm(app, "Leave?", recorder("question"), data.allowCancel)
        compare(dialog.negativeAction, data.allowCancel)
        tryCompare(dialog, "opacity", 1)
        pressBack()
        compare(answers, data.answers)
        compare(InputDialog.currentDialog, data.open ? dialog : null)
        compare(app.stack.depth, 2)
        if (data.open)
            verify(InputDialog.close())
        tryCompare(InputDialog, "currentDialog", null)
        // With no dialog left the page goes back.
        wait(300)
        pressBack()
        tryCompare(app.stack, "depth", 1)
        compare(answers, data.allowCancel ? data.answers : [["question", false]])
    }

    // An open drawer waits below a dialog too.
    function test_backButtonDialogOverDrawer() {
        createApp()
        var drawer = Qt.createQmlObject("import Zento 3.0\nAppDrawer {}", app.stack.currentPage)
        verify(drawer.open())
        InputDialog.confirm(app, "Stay?", recorder("question"))
        pressBack()
        compare(answers, [["question", false]])
        verify(drawer.isOpen)
        drawer.destroy()
    }

    function test_textFromDataIsPlain_data() {
        return [
            { tag: "confirm", mode: "confirm" },
            { tag: "placeholder", mode: "placeholder" }
        ]
    }

    function test_textFromDataIsPlain(data) {
        createApp()
        var markup = "<b>Hi</b> &amp;"
        var dialog = data.mode === "confirm" ? InputDialog.confirm(app, markup, recorder("q"))
                                             : InputDialog.inputTextSingleLine(app, "", markup, recorder("q"))
        var text = data.mode === "confirm" ? dialog.titleItem
                                           : findChild(dialog, "inputDialogSingleLine").placeholderTextItem
        tryCompare(dialog, "opacity", 1)
        verify(text.visible)
        compare(text.textFormat, Text.PlainText)
        compare(text.text, markup)
        // Laid out as the characters themselves: as wide as the plain string.
        metrics.font = text.font
        metrics.text = markup
        compare(Math.round(text.contentWidth), Math.round(metrics.advanceWidth))
    }

    function test_nativeDialogQueue() {
        var fake = createTemporaryObject(fakeNativeUtilsComponent, testCase)
        zentoTest.setNativeUtils(fake)
        NativeDialog.confirm("Title A", "Text A", recorder("a"))
        NativeDialog.inputText("Title B", "Text B", "placeholder", "start", recorder("b"))
        NativeDialog.confirm("Title C", "Text C", recorder("c"), false)
        compare(fake.shown.length, 1)
        compare(fake.shown[0], { kind: "box", title: "Title A", description: "Text A", buttons: 2 })
        verify(NativeDialog.currentCallback)
        // An answer to a box nobody here asked for is not passed on.
        fake.textInputFinished(true, "stray")
        compare(answers, [])
        fake.messageBoxFinished(false)
        compare(answers, [["a", false]])
        tryVerify(function () { return fake.shown.length === 2 })
        compare(fake.shown[1], { kind: "input", title: "Title B", placeholder: "placeholder", text: "start" })
        fake.textInputFinished(true, "typed")
        tryVerify(function () { return fake.shown.length === 3 })
        compare(fake.shown[2].buttons, 1)
        fake.messageBoxFinished(true)
        compare(answers, [["a", false], ["b", true, "typed"], ["c", true]])
        compare(NativeDialog.currentCallback, null)
        wait(0)
        compare(fake.shown.length, 3)
    }

    function test_pictureViewer() {
        createApp()
        app.stack.push(pageComponent)
        tryCompare(app.stack, "transitioning", false)
        var openedSpy = createTemporaryObject(signalSpyComponent, testCase,
                                              { target: PictureViewer, signalName: "opened" })
        var closedViewerSpy = createTemporaryObject(signalSpyComponent, testCase,
                                                    { target: PictureViewer, signalName: "closed" })
        var viewer = PictureViewer.show(app, "", false)
        verify(viewer)
        verify(PictureViewer.isOpen)
        compare(openedSpy.count, 1)
        compare(PictureViewer.show(app, "", true), viewer)
        compare(viewer.parent, app.contentItem)
        tryCompare(viewer, "opacity", 1)
        compare(Theme.colors.statusBarStyle, Theme.colors.statusBarStyleHidden)
        pressBack()
        verify(!PictureViewer.isOpen)
        compare(app.stack.depth, 2)
        closedViewerSpy.wait(20000)
        compare(Theme.colors.statusBarStyle, Theme.colors.statusBarStyleBlack)
        // A tap anywhere closes it too.
        viewer = PictureViewer.show(app, "", true)
        tryCompare(viewer, "opacity", 1)
        mouseClick(viewer, viewer.width / 2, viewer.height / 2)
        verify(!PictureViewer.isOpen)
        closedViewerSpy.wait(20000)
        verify(!PictureViewer.close())
    }

    Component { id: signalSpyComponent; SignalSpy {} }
}
