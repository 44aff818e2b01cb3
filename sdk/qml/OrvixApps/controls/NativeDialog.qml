pragma Singleton
import QtQuick 2.12

// The platform's own message and text-input boxes. One box shows at a time; a call made while
// one is showing waits its turn, so every caller gets its answer.
QtObject {
    id: nativeDialog

    property var currentCallback: null

    function confirm(title, description, callback, allowCancel) {
        __enqueue({ kind: "messageBox", title: title, description: description,
                    buttons: allowCancel === false ? 1 : 2, callback: callback })
    }

    function inputText(title, description, placeholder, text, callback) {
        __enqueue({ kind: "textInput", title: title, description: description,
                    placeholder: placeholder, text: text, callback: callback })
    }

    property var __pending: null
    property var __waiting: []

    function __enqueue(request) {
        __waiting = __waiting.concat([request])
        if (!__pending)
            __showNext()
    }

    function __showNext() {
        if (__pending || __waiting.length === 0)
            return
        var request = __waiting[0]
        __waiting = __waiting.slice(1)
        __pending = request
        currentCallback = request.callback || null
        if (request.kind === "messageBox")
            nativeUtils.displayMessageBox(__text(request.title), __text(request.description), request.buttons)
        else
            nativeUtils.displayTextInput(__text(request.title), __text(request.description),
                                         __text(request.placeholder), __text(request.text))
    }

    function __text(value) {
        return value === undefined || value === null ? "" : String(value)
    }

    function __finish(kind, args) {
        var request = __pending
        if (!request || request.kind !== kind)
            return
        __pending = null
        currentCallback = null
        // The next box waits for this answer to be handled, outside the platform's own loop.
        Qt.callLater(__showNext)
        if (typeof request.callback === "function")
            request.callback.apply(null, args)
    }

    property Connections __nativeConnections: Connections {
        target: typeof nativeUtils !== "undefined" ? nativeUtils : null
        ignoreUnknownSignals: true
        function onMessageBoxFinished(accepted) {
            nativeDialog.__finish("messageBox", [accepted])
        }
        function onTextInputFinished(accepted, enteredText) {
            nativeDialog.__finish("textInput", [accepted, enteredText])
        }
    }
}
