import QtQuick 2.12
import "../../Zento/core" as Umbrella

// The older form of the game window: the debug menu follows menuBarOrvixEnabled.
Umbrella.GameWindowApplicationWindow {
    property bool menuBarOrvixEnabled: system.desktopPlatform && !system.publishBuild

    menuBarZentoEnabled: menuBarOrvixEnabled
}
