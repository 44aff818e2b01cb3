import QtQuick 2.12
import "../../Zento/core" as Umbrella

// The older form of the app window: the debug menu follows menuBarOrvixEnabled and has no
// "Features" menu, and the window keeps the default window colour on every platform.
Umbrella.App {
    property bool menuBarOrvixEnabled: system.desktopPlatform && !system.publishBuild

    color: "#ffffff"
    menuBarZentoEnabled: menuBarOrvixEnabled
    __featuresMenuEnabled: false
}
