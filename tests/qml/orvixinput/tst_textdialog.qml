import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// The text dialog typing its texts and moving on with its button, clicked in the window.
Item {
    id: root
    width: 300
    height: 200

    Component {
        id: dialogComponent
        GameTextDialog {
            x: 20
            y: 20
            dialogTextDelay: 5
        }
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        name: "TextDialog"
        when: windowShown

        function nextButton(dialog) {
            for (var i = 0; i < dialog.children.length; ++i) {
                if (dialog.children[i].objectName === "dialogNextButton")
                    return dialog.children[i]
            }
            return null
        }

        function spy(target, signalName) {
            return createTemporaryObject(spyComponent, root,
                                         { target: target, signalName: signalName })
        }

        function test_defaultSize() {
            var dialog = createTemporaryObject(dialogComponent, root)
            compare(dialog.width, 200)
            compare(dialog.height, 55)
        }

        function test_typesAndHidesAfterTheLastClick_data() {
            return [
                { tag: "once", repeat: false, visibleAfter: false, textAfter: "" },
                { tag: "repeating", repeat: true, visibleAfter: true, textAfter: "Hello" },
            ]
        }

        function test_typesAndHidesAfterTheLastClick(data) {
            var dialog = createTemporaryObject(dialogComponent, root,
                                               { dialogText: ["Hello", "Bye"],
                                                 dialogTextRepeat: data.repeat })
            var finished = spy(dialog, "dialogTextFinished")
            var clicked = spy(dialog, "dialogButtonClicked")
            var button = nextButton(dialog)
            verify(!button.visible)
            tryCompare(dialog, "dialogTextVisible", "Hello")
            tryCompare(button, "visible", true)
            compare(finished.count, 1)
            // The button sits in the bottom-right corner of the dialog.
            var corner = button.mapToItem(root, button.width, button.height)
            compare(corner, dialog.mapToItem(root, dialog.width, dialog.height))
            compare(button.width, 32)
            compare(button.height, 32)

            mouseClick(button)
            compare(clicked.count, 1)
            verify(dialog.visible)
            tryCompare(dialog, "dialogTextVisible", "Bye")
            tryCompare(button, "visible", true)
            compare(finished.count, 2)

            mouseClick(button)
            compare(clicked.count, 2)
            compare(dialog.visible, data.visibleAfter)
            if (data.repeat)
                tryCompare(dialog, "dialogTextVisible", data.textAfter)
        }

        function test_hidingPausesTyping() {
            var dialog = createTemporaryObject(dialogComponent, root,
                                               { dialogText: ["A long text to type"],
                                                 dialogTextDelay: 20 })
            tryVerify(function () { return dialog.dialogTextVisible.length >= 2 })
            dialog.visible = false
            var shown = dialog.dialogTextVisible
            wait(100)
            compare(dialog.dialogTextVisible, shown)
            dialog.visible = true
            tryCompare(dialog, "dialogTextVisible", "A long text to type")
        }

        function test_newTextsStartOver() {
            var dialog = createTemporaryObject(dialogComponent, root, { dialogText: ["One"] })
            tryCompare(dialog, "dialogTextVisible", "One")
            dialog.dialogText = ["Two"]
            tryCompare(dialog, "dialogTextVisible", "Two")
        }
    }
}
