import QtQuick 2.12
import Zento 3.0
import "../LogSearch.js" as LogSearch

// The log's search bar: plain or regular-expression search over the log view's plain text,
// with the current match selected in the view.
Rectangle {
    id: bar

    property Item textView: null
    property bool opened: false
    property bool caseSensitive: false
    property bool regularExpression: false
    property var starts: []
    property var lengths: []
    property int currentIndex: -1
    property string resultText: ""
    // Where the current match should be after the next search (a selection the search text
    // was filled from); -1 when there is none.
    property int rememberedStart: -1
    property alias searchText: field.text
    readonly property alias field: field

    signal matchSelected(int start)
    signal closed

    height: Theme.dp(35)
    visible: opened || y < (parent ? parent.height : 0)
    color: Config.secondBackgroundColor

    Behavior on y { NumberAnimation { duration: 50 } }

    // Opens the bar with the focus in its field; a text given becomes the search text.
    function open(text, start) {
        opened = true
        field.forceActiveFocus()
        if (text !== undefined && text.length > 0) {
            rememberedStart = start === undefined ? -1 : start
            if (field.text === text)
                update()
            else
                field.text = text
        } else {
            update()
        }
    }

    function close() {
        opened = false
        textView.deselect()
        closed()
    }

    function update() {
        if (!opened || !textView)
            return
        var previous = rememberedStart !== -1 ? rememberedStart
                                              : currentIndex >= 0 ? starts[currentIndex] : -1
        rememberedStart = -1
        var result = LogSearch.search(textView.getText(0, textView.length), field.text,
                                      caseSensitive, regularExpression, previous)
        starts = result.starts
        lengths = result.lengths
        currentIndex = result.index
        resultText = result.resultText
        selectCurrent()
    }

    function selectCurrent() {
        if (currentIndex < 0) {
            textView.deselect()
            return
        }
        var start = starts[currentIndex]
        textView.select(start, start + lengths[currentIndex])
        matchSelected(start)
    }

    function next() {
        if (!LogSearch.hasNext(currentIndex, starts.length))
            return
        ++currentIndex
        resultText = LogSearch.resultText(field.text, starts.length, currentIndex)
        selectCurrent()
    }

    function previous() {
        if (!LogSearch.hasPrevious(currentIndex))
            return
        --currentIndex
        resultText = LogSearch.resultText(field.text, starts.length, currentIndex)
        selectCurrent()
    }

    onCaseSensitiveChanged: update()
    onRegularExpressionChanged: update()

    // The label on the left and the buttons on the right keep their widths; the field takes
    // what lies between them, so the close button stays inside the bar at every width.
    Text {
        id: label
        anchors.left: parent.left
        anchors.leftMargin: Theme.dp(8)
        anchors.verticalCenter: parent.verticalCenter
        text: "Search log:"
        color: Config.textColor
        font.pixelSize: 12
    }

    AppTextField {
        id: field
        objectName: "searchField"
        anchors.left: label.right
        anchors.leftMargin: Theme.dp(6)
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(0, fixedWidth.x - Theme.dp(6) - x)
        height: bar.height - Theme.dp(6)
        font.pixelSize: 12
        placeholderText: "Enter search text here"
        showClearButton: true
        textColor: Config.textColor
        onTextChanged: bar.update()
        onAccepted: bar.next()
        Keys.onUpPressed: bar.previous()
        Keys.onDownPressed: bar.next()
        Keys.onEscapePressed: bar.close()
    }

    Row {
        id: fixedWidth
        anchors.right: parent.right
        anchors.rightMargin: Theme.dp(8)
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.dp(6)

        SearchBarButton {
            objectName: "caseButton"
            text: "Aa"
            checked: bar.caseSensitive
            onClicked: bar.caseSensitive = !bar.caseSensitive
        }
        SearchBarButton {
            objectName: "regularExpressionButton"
            text: ".*"
            checked: bar.regularExpression
            onClicked: bar.regularExpression = !bar.regularExpression
        }
        SearchBarButton {
            objectName: "searchButton"
            icon: IconType.search
            onClicked: bar.update()
        }
        SearchBarButton {
            objectName: "previousButton"
            icon: IconType.chevronup
            enabled: LogSearch.hasPrevious(bar.currentIndex)
            onClicked: bar.previous()
        }
        SearchBarButton {
            objectName: "nextButton"
            icon: IconType.chevrondown
            enabled: LogSearch.hasNext(bar.currentIndex, bar.starts.length)
            onClicked: bar.next()
        }
        Text {
            objectName: "resultText"
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.dp(110)
            text: bar.resultText
            color: Config.textColor
            font.pixelSize: 12
        }
        SearchBarButton {
            objectName: "closeSearchButton"
            icon: IconType.close
            onClicked: bar.close()
        }
    }
}
