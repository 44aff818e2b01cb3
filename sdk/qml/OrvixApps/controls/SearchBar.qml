import QtQuick 2.12
import OrvixApps 1.0

// A search field on a bar. Given a list view as `target` with `pullEnabled`, the bar lies
// behind the top of the list and is pulled into view by dragging the list down at its start.
Item {
    id: bar

    property Flickable target: null
    property bool pullEnabled: false
    property bool keepVisible: false
    property alias text: field.text
    property string placeHolderText: "Search"
    property alias textColor: field.textColor
    property alias placeHolderColor: field.placeholderColor
    property bool iosAlternateStyle: false
    property color inputBackgroundColor: __iosStandard ? "#e2e3e5" : Theme.backgroundColor
    property color barBackgroundColor: !Theme.isIos ? Theme.backgroundColor
                                                    : !iosAlternateStyle ? Theme.secondaryBackgroundColor
                                                                         : Qt.colorEqual(Theme.backgroundColor, "white")
                                                                           ? "#c9c9ce" : Theme.secondaryBackgroundColor
    property string icon: IconType.search
    property color iconColor: field.activeFocus ? Theme.tintColor : field.placeholderColor
    property real iconSpacing: Theme.dp(10)
    property real iconLeftPadding: __iosStandard ? 0 : Theme.dp(7)
    property real iconRightPadding: __iosStandard ? 0 : -Theme.dp(5)
    property real iconSize: Theme.dp(Theme.defaultIconSize)
    property real clearButtonSize: Theme.dp(Theme.defaultIconSize)
    property bool showClearButton: true
    property bool showDivider: false

    signal accepted(string text)
    signal editingFinished(string text)

    readonly property bool __iosStandard: Theme.isIos && !iosAlternateStyle
    readonly property real __padding: Theme.dp(Theme.navigationBar.defaultBarItemPadding)
    // The list's content position when its drag began, whether that drag pulls the bar in,
    // and whether the bar was fully shown then.
    property real __dragStartContentY: 0
    property bool __pulling: false
    property bool __wasShown: false

    function show() {
        opacity = 1
        __slide(height)
    }

    function hide() {
        __slide(0)
    }

    function __slide(to) {
        if (!target) {
            if (to === 0)
                __hidden()
            return
        }
        slide.stop()
        slide.to = to
        slide.start()
    }

    function __hidden() {
        field.focus = false
        opacity = 0
    }

    function __settle() {
        if (!target || slide.running)
            return
        if (target.y >= height || (keepVisible && target.y > 0))
            show()
        else
            hide()
    }

    width: parent ? parent.width : 0
    implicitHeight: field.height + __padding
    visible: opacity > 0

    onVisibleChanged: {
        if (!visible)
            field.focus = false
    }

    // A placeholder or icon longer than a bar can show is refused: laying out a huge text
    // holds the GUI thread for seconds. The last value taken stays.
    property var __taken: ({})
    function __takeText(name, limit) {
        var value = bar[name]
        if (value.length <= limit) {
            __taken[name] = value
            return
        }
        var previous = __taken[name] !== undefined ? __taken[name] : ""
        console.warn("SearchBar: " + name + " of " + value.length + " characters refused (at most "
                     + limit + "); it stays \"" + previous + "\"")
        bar[name] = previous
    }
    onPlaceHolderTextChanged: __takeText("placeHolderText", 1000)
    onIconChanged: __takeText("icon", 100)
    Component.onCompleted: {
        __takeText("placeHolderText", 1000)
        __takeText("icon", 100)
    }

    Rectangle {
        anchors.fill: parent
        color: bar.barBackgroundColor
    }

    MouseArea {
        anchors.fill: parent
        onClicked: {
            if (field.activeFocus)
                field.focus = false
            else
                field.forceActiveFocus()
        }
    }

    Rectangle {
        id: inputBackground
        anchors.centerIn: parent
        width: parent.width - 2 * bar.__padding
        height: field.height
        radius: Theme.dp(7)
        color: bar.inputBackgroundColor

        Row {
            anchors.fill: parent
            anchors.leftMargin: bar.iconLeftPadding

            Icon {
                anchors.verticalCenter: parent.verticalCenter
                visible: !bar.__iosStandard
                icon: bar.icon
                size: bar.iconSize
                color: bar.iconColor
            }

            Item {
                width: bar.__iosStandard ? 0 : bar.iconSpacing + bar.iconRightPadding
                height: 1
            }

            AppTextField {
                id: field
                objectName: "field"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - x - (clearButton.visible ? clearButton.width : 0)
                height: font.pixelSize * (Theme.isAndroid ? 2 : 2.5) * (bar.__iosStandard ? 0.8 : 1)
                backgroundColor: "transparent"
                borderWidth: 1
                borderColor: "transparent"
                showClearButton: false
                inputMethodHints: Qt.ImhNoPredictiveText
                placeholderText: bar.__iosStandard ? "" : bar.placeHolderText
                onAccepted: {
                    bar.accepted(text)
                    focus = false
                }
                onEditingFinished: {
                    bar.editingFinished(text)
                    focus = false
                }
            }

            IconButton {
                id: clearButton
                anchors.verticalCenter: parent.verticalCenter
                visible: bar.showClearButton && field.activeFocus && field.text !== ""
                icon: Theme.isAndroid ? "clear" : Theme.isIos ? IconType.timescircle : IconType.times
                iconTextItem.font.family: Theme.isAndroid ? Theme.androidIconFont.name : Theme.iconFont.name
                size: bar.clearButtonSize
                color: field.placeholderColor
                onPressed: {
                    Qt.inputMethod.reset()
                    field.clear()
                }
            }
        }

        Row {
            objectName: "iosOverlay"
            anchors.centerIn: parent
            spacing: Theme.dp(5)
            visible: bar.__iosStandard && field.text === "" && !field.activeFocus

            Icon {
                anchors.verticalCenter: parent.verticalCenter
                icon: bar.icon
                size: bar.iconSize
                color: bar.iconColor
            }

            AppText {
                anchors.verticalCenter: parent.verticalCenter
                text: bar.placeHolderText
                color: field.placeholderColor
                font.pixelSize: Theme.dp(14)
            }
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        visible: bar.showDivider
        color: Theme.dividerColor
    }

    NumberAnimation {
        id: slide
        target: bar.target
        property: "y"
        duration: 250
        easing.type: Easing.OutCubic
        onFinished: {
            if (to === 0)
                bar.__hidden()
        }
    }

    Connections {
        target: bar.pullEnabled ? bar.target : null

        function onDraggingChanged() {
            var list = bar.target
            if (list.dragging) {
                bar.__pulling = list.atYBeginning && !list.flicking && !slide.running
                bar.__wasShown = list.y >= bar.height
                bar.__dragStartContentY = list.contentY
                if (bar.__pulling)
                    bar.opacity = 1
            } else {
                bar.__pulling = false
                bar.__settle()
            }
        }

        function onContentYChanged() {
            var list = bar.target
            if (!bar.__pulling || !list.dragging || list.flicking || slide.running)
                return
            var pulled = bar.__dragStartContentY - list.contentY
            if (bar.__wasShown) {
                if (pulled < 0 && !bar.keepVisible)
                    bar.hide()
            } else {
                list.y = Math.max(0, Math.min(bar.height, pulled))
            }
        }

        function onYChanged() {
            if (!bar.target.dragging)
                bar.__settle()
        }
    }
}
