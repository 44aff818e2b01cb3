pragma Singleton
import QtQuick 2.12
import "../styles"
import "layering.js" as Layering

// Builds confirm and text-input dialogs in an app window. One dialog shows at a time; a call
// made while one is showing waits its turn, so every caller gets its answer.
QtObject {
    id: inputDialog

    property Item currentDialog: null
    readonly property int noInput: 1
    readonly property int textInputSingleLine: 2
    readonly property int textInputMultiLine: 3

    function confirm(window, text, callback, allowCancel) {
        return __request(window, noInput, text, "", callback, allowCancel)
    }

    function inputTextSingleLine(window, text, placeholder, callback, allowCancel) {
        return __request(window, textInputSingleLine, text, placeholder, callback, allowCancel)
    }

    function inputTextMultiLine(window, text, placeholder, callback, allowCancel) {
        return __request(window, textInputMultiLine, text, placeholder, callback, allowCancel)
    }

    function close() {
        return currentDialog ? currentDialog.close() : false
    }

    // The dialog built last, from its creation until it has faded out.
    property Item __shown: null
    property var __waiting: []
    property Component __boxComponent: null

    function __request(window, mode, text, placeholder, callback, allowCancel) {
        var request = { window: window, mode: mode, text: text === undefined ? "" : String(text),
                        placeholder: placeholder === undefined ? "" : String(placeholder),
                        callback: callback, allowCancel: allowCancel !== false }
        if (currentDialog || __shown || __waiting.length > 0) {
            __waiting = __waiting.concat([request])
            return currentDialog ? currentDialog : __shown
        }
        return __show(request)
    }

    function __showNext() {
        while (!currentDialog && !__shown && __waiting.length > 0) {
            var request = __waiting[0]
            __waiting = __waiting.slice(1)
            __show(request)
        }
    }

    function __show(request) {
        var window = Layering.application(request.window, Theme)
        var area = Layering.contentArea(window)
        if (!area) {
            console.warn("InputDialog: no app window to show the dialog in")
            return null
        }
        if (!__boxComponent)
            __boxComponent = Qt.createComponent(Qt.resolvedUrl("InputDialogBox.qml"))
        var box = __boxComponent.createObject(area, {
            mainWindow: window, title: request.text, placeholderText: request.placeholder,
            inputMode: request.mode, negativeAction: request.allowCancel })
        if (!box) {
            console.warn("InputDialog: the dialog could not be created:", __boxComponent.errorString())
            return null
        }
        box.answered.connect(function (accepted, enteredText) {
            if (typeof request.callback !== "function")
                return
            if (accepted)
                request.callback(true, enteredText)
            else
                request.callback(false)
        })
        box.closed.connect(function () {
            if (inputDialog.__shown === box)
                inputDialog.__shown = null
            box.destroy()
            inputDialog.__showNext()
        })
        __shown = box
        box.open()
        return box
    }

    onCurrentDialogChanged: {
        if (!currentDialog)
            Qt.callLater(__showNext)
    }
}
