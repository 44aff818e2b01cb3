import QtQuick 2.12
import OrvixApps 1.0

// The dialog that InputDialog builds: a question, or a question with a text field. It answers
// once: (true, text) on OK, (false) on Cancel or when it closes otherwise.
Dialog {
    id: box

    property int inputMode: 1
    property string placeholderText
    readonly property Item input: inputMode === 3 ? multiLine : inputMode === 2 ? singleLine : null

    signal answered(bool accepted, string enteredText)

    property bool __answered: false

    function __answer(accepted) {
        if (__answered)
            return
        __answered = true
        var text = ""
        if (accepted && input) {
            // Text still being composed by the input method belongs to the answer.
            Qt.inputMethod.commit()
            text = input.text
        }
        close()
        answered(accepted, text)
    }

    outsideTouchable: false
    autoSize: true

    onAccepted: __answer(true)
    onCanceled: __answer(false)
    onIsOpenChanged: {
        if (isOpen && input)
            input.forceActiveFocus()
        else if (!isOpen)
            __answer(false)
    }

    Item {
        width: box.contentWidth
        height: field.visible ? field.height + Theme.dp(20) : 0

        Rectangle {
            id: field

            readonly property Item shown: box.input ? box.input : singleLine
            readonly property real textHeight: Math.max(shown.contentHeight,
                                                        shown.placeholderTextItem.implicitHeight)

            x: Theme.dp(20)
            width: parent.width - 2 * x
            height: textHeight + Theme.dp(12)
            visible: box.input !== null
            color: "white"
            radius: Theme.dp(4)
            border.width: 1
            border.color: Theme.dividerColor

            AppTextInput {
                id: singleLine
                objectName: "inputDialogSingleLine"
                visible: box.inputMode === 2
                x: Theme.dp(6)
                y: Theme.dp(6)
                width: parent.width - 2 * x
                height: Math.max(contentHeight, placeholderTextItem.implicitHeight)
                fontSize: 18
                placeholderText: box.placeholderText
                placeholderTextItem.textFormat: Text.PlainText
                inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhSensitiveData
                onAccepted: box.accepted()
            }

            AppTextEdit {
                id: multiLine
                objectName: "inputDialogMultiLine"
                visible: box.inputMode === 3
                x: Theme.dp(6)
                y: Theme.dp(6)
                width: parent.width - 2 * x
                height: Math.max(contentHeight, placeholderTextItem.implicitHeight)
                fontSize: 18
                wrapMode: TextEdit.WrapAtWordBoundaryOrAnywhere
                placeholderText: box.placeholderText
                placeholderTextItem.textFormat: Text.PlainText
                inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhSensitiveData
            }
        }
    }
}
