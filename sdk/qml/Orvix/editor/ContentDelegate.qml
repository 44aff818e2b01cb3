import QtQuick 2.12
import QtQuick.Controls 1.4

// The property editor's panel: a header with the current type's name and group between the
// previous and next group buttons (tapping it lists all types), and the group panels below.
Item {
    id: content

    property var itemEditor
    property bool previousButtonVisible: false
    property bool nextButtonVisible: false
    property bool typeListVisible: false
    // The group panel shown.
    property var currentPanel: null
    readonly property alias groupContainer: groupContainer
    readonly property var editorStyle: itemEditor ? itemEditor.itemEditorStyle : null

    anchors.fill: parent

    Loader {
        anchors.fill: parent
        sourceComponent: content.editorStyle ? content.editorStyle.contentBackground : null
    }

    Item {
        id: header
        width: parent.width
        height: 30

        Button {
            objectName: "previousButton"
            width: 24
            height: parent.height
            text: "<"
            visible: content.previousButtonVisible
            style: content.itemEditor ? content.itemEditor.buttonStyle : null
            onClicked: content.itemEditor.__previousGroup()
        }

        Column {
            x: 26
            width: parent.width - 52
            anchors.verticalCenter: parent.verticalCenter
            EditorLabel {
                objectName: "headerTitle"
                editorStyle: content.editorStyle
                horizontalAlignment: Text.AlignHCenter
                font.bold: true
                text: content.itemEditor ? content.itemEditor.__displayName() : ""
            }
            EditorLabel {
                objectName: "headerGroup"
                editorStyle: content.editorStyle
                horizontalAlignment: Text.AlignHCenter
                text: content.itemEditor ? content.itemEditor.currentGroup : ""
            }
        }

        MouseArea {
            objectName: "header"
            x: 26
            width: parent.width - 52
            height: parent.height
            onClicked: content.typeListVisible = !content.typeListVisible
        }

        Button {
            objectName: "nextButton"
            x: parent.width - width
            width: 24
            height: parent.height
            text: ">"
            visible: content.nextButtonVisible
            style: content.itemEditor ? content.itemEditor.buttonStyle : null
            onClicked: content.itemEditor.__nextGroup()
        }
    }

    Column {
        id: typeList
        objectName: "typeList"
        y: header.height + 2
        width: parent.width
        visible: content.typeListVisible
        z: 1
        Repeater {
            model: content.itemEditor ? content.itemEditor.__types : []
            Button {
                objectName: "type_" + modelData
                width: typeList.width
                text: modelData
                style: content.itemEditor ? content.itemEditor.buttonStyle : null
                onClicked: {
                    content.itemEditor.currentEditableType = modelData
                    content.typeListVisible = false
                }
            }
        }
    }

    ScrollView {
        objectName: "panelScroller"
        y: header.height + 4
        width: parent.width
        height: parent.height - y
        style: content.itemEditor ? content.itemEditor.scrollViewStyle : null
        horizontalScrollBarPolicy: Qt.ScrollBarAlwaysOff

        Item {
            id: groupContainer
            width: content.width
            height: content.currentPanel ? content.currentPanel.height : 0
        }
    }
}
