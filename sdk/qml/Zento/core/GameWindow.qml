import QtQuick 2.12

// The game window root; a plain window until the game window's scaling and scenes come.
GameWindowApplicationWindow {
}
