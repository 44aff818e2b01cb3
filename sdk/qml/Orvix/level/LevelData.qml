import QtQml 2.12

// The four parts of a level: the entities, the editable components' values, the meta data and
// the game's own data.
QtObject {
    property var entityData: ({})
    property var editableComponentData: ({})
    property var levelMetaData: ({})
    property var customData: ({})
}
