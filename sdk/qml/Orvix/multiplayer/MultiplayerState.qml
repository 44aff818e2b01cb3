import QtQuick 2.12

// The states of the multiplayer component, by name.
QtObject {
    readonly property string uninitialized: "0"
    readonly property string init: "1"
    readonly property string game: "2"
    readonly property string lobby: "3"
    readonly property string failed: "4"
    readonly property string room: "5"
}
