import QtQuick 2.12
import OrvixApps 1.0

// A multi-line text edit with a placeholder and the themed cursor. With `cursorInView` it
// scrolls its `flickable` to keep the cursor visible.
TextEdit {
    id: edit

    property alias placeholderText: hint.text
    property alias placeholderColor: hint.color
    property alias hintText: hint.text
    property alias hintColor: hint.color
    property alias placeholderTextItem: hint
    property color cursorColor: Theme.inputCursorColor
    property real fontSize: Theme.isAndroid ? 18 : 17
    property Flickable flickable: null
    property bool cursorInView: false
    property real cursorInViewTopPadding: 0
    property real cursorInViewBottomPadding: 0

    // Scrolls the flickable so that the rectangle (in this edit's coordinates) lies between
    // the top and bottom paddings.
    function ensureVisible(rectangle) {
        if (!flickable)
            return
        var top = mapToItem(flickable.contentItem, rectangle.x, rectangle.y).y
        var bottom = top + rectangle.height + cursorInViewBottomPadding
        top -= cursorInViewTopPadding
        if (flickable.contentY > 0 && top < flickable.contentY)
            flickable.contentY = Math.max(0, top)
        else if (bottom > flickable.contentY + flickable.height)
            flickable.contentY = bottom - flickable.height
    }

    height: font.pixelSize * (Theme.isAndroid ? 2 : 2.5)
    color: Theme.textColor
    selectionColor: Theme.inputSelectionColor
    font.family: Theme.normalFont.name
    font.pixelSize: Theme.sp(fontSize)
    verticalAlignment: TextEdit.AlignTop
    cursorDelegate: AppCursorDelegate {}

    Component.onCompleted: {
        if (cursorInView && !flickable)
            console.warn("Property cursorInView set with no flickable defined in AppTextEdit. "
                          + "Set the flickable property of the AppTextEdit, to keep the cursor in view!")
    }

    onCursorRectangleChanged: {
        if (cursorInView)
            ensureVisible(cursorRectangle)
    }

    Connections {
        target: edit.cursorInView ? edit.flickable : null
        function onHeightChanged() {
            edit.ensureVisible(edit.cursorRectangle)
        }
    }

    HintText {
        id: hint
        leftInset: edit.leftPadding
        topInset: edit.topPadding
        rightInset: edit.rightPadding
        bottomInset: edit.bottomPadding
    }
}
