import QtQuick 2.12
import "../input"

// A vertical list of buttons, one per level's meta data, each showing the level's name;
// clicking one emits levelSelected with that level's meta data. levelItemDelegate replaces the
// button: it gets modelData and calls ListView.view.levelSelected(modelData) itself.
ListView {
    id: levelSelectionList

    property var levelMetaDataArray: []
    property Component levelItemDelegate: Component {
        StyledButton {
            width: levelSelectionList.width
            text: modelData && modelData.levelName !== undefined ? modelData.levelName : ""
            onClicked: levelSelectionList.levelSelected(modelData)
        }
    }

    signal levelSelected(var levelData)

    width: 150
    height: 200
    spacing: 4
    clip: true
    model: levelMetaDataArray
    delegate: levelItemDelegate
}
