import QtQuick 2.12

// The root window of a game.
GameWindowApplicationWindow {
}
