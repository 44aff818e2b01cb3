import QtQuick 2.12
import Zento 3.0

// A QML level: it declares its own entities and keeps a record of the level signals.
LevelBase {
    id: castle
    property var log: []

    levelData.customData: ({ "towers": 2 })

    onLevelAboutToBeSaved: log.push("aboutToBeSaved")
    onLevelLoaded: log.push("loaded")

    EntityBase {
        entityId: "castleGate"
        entityType: "box"
        x: 100
    }
}
