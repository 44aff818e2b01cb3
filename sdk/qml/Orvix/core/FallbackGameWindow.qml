import QtQuick 2.12

// The older form of the game window root.
FallbackGameWindowApplicationWindow {
}
