import QtQuick 2.12

// The root of a game's QML level: the level editor fills levelData and signals before a save
// and after a load.
Item {
    property LevelData levelData: LevelData {}

    signal levelAboutToBeSaved
    signal levelLoaded
}
