import QtQuick 2.12
import Orvix 2.0
import "../input"

// A dialog that types its texts letter by letter, one text at a time. When a text is
// finished a button in the bottom-right corner moves on to the next one; after the last the
// dialog hides itself, unless dialogTextRepeat starts it over.
Rectangle {
    id: dialog

    property var dialogText: [""]
    property string dialogTextVisible
    property int dialogTextDelay: 100
    property alias text: textItem
    property bool dialogTextRepeat: false
    property bool showButtonWhenFinished: true

    signal dialogTextFinished
    signal dialogButtonClicked

    property int __textIndex: 0
    property bool __completed: false

    width: 200
    height: 55
    color: "#212126"
    border.color: "#413d3c"
    radius: 4

    function __entry(index) {
        var texts = dialogText || []
        return index < texts.length && texts[index] !== undefined ? String(texts[index]) : ""
    }

    // Types the entry at the current index from its beginning, while the dialog is shown.
    function __typeCurrent() {
        var texts = dialogText || []
        if (__textIndex >= texts.length)
            __textIndex = 0
        nextButton.visible = false
        typeWriter.textSource = __entry(__textIndex)
        if (visible)
            typeWriter.start()
    }

    function __next() {
        nextButton.visible = false
        ++__textIndex
        var texts = dialogText || []
        if (__textIndex >= texts.length) {
            __textIndex = 0
            if (!dialogTextRepeat) {
                typeWriter.stop()
                typeWriter.textSource = __entry(0)
                visible = false
                dialogButtonClicked()
                return
            }
        }
        __typeCurrent()
        dialogButtonClicked()
    }

    onDialogTextChanged: if (__completed) __typeCurrent()
    onVisibleChanged: {
        if (!__completed)
            return
        if (!visible)
            typeWriter.pause()
        else if (!typeWriter.finished && !nextButton.visible)
            typeWriter.start()
    }

    TypeWriterItem {
        id: typeWriter
        // Given once the type writer has its timer, which it makes when it completes.
        typeDelay: dialog.__completed ? dialog.dialogTextDelay : 100
        onTypeWriterTextChanged: dialog.dialogTextVisible = typeWriterText
        onTypeWriterFinished: {
            if (!dialog.__completed)
                return
            dialog.dialogTextFinished()
            if (dialog.showButtonWhenFinished)
                nextButton.visible = true
        }
    }

    Text {
        id: textItem
        anchors.fill: parent
        anchors.margins: 6
        anchors.rightMargin: nextButton.visible ? nextButton.width + 8 : 6
        text: dialog.dialogTextVisible
        color: "white"
        font.pixelSize: 14
        wrapMode: Text.Wrap
        elide: Text.ElideRight
    }

    SimpleButton {
        id: nextButton
        objectName: "dialogNextButton"
        width: 32
        height: 32
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: false
        text: "\u203a"
        onClicked: dialog.__next()
    }

    Component.onCompleted: {
        __completed = true
        __typeCurrent()
    }
}
