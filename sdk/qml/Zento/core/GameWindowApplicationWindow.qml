import QtQuick 2.12
import QtQuick.Window 2.12

// The window base of GameWindow; a plain window until the game window is built on it.
Window {
}
