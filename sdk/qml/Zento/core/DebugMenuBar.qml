import QtQuick 2.12
import QtQuick.Controls 1.4
import QtQuick.Window 2.12
import Orvix 2.0
import "../../OrvixApps/styles"

// The debug menu bar of desktop development builds: quit, simulated device resolutions, the
// theme platform and simulated connectivity.
MenuBar {
    id: bar

    property var window
    property var gameWindowItem
    property bool featuresMenuEnabled: true
    readonly property alias resolutionMenu: resolutionMenu

    readonly property bool __fullscreen: window && window.visibility === Window.FullScreen
    // Resolution and theme menus: hidden only in a fullscreen window on Windows that does not
    // store its geometry.
    readonly property bool __developmentMenusVisible: !__fullscreen || !system.isPlatform(System.Windows)
                                                      || (!!window && window.storeWindowGeometry)

    readonly property bool __menuOpen: {
        for (var i = 0; i < menus.length; ++i) {
            if (menus[i].__popupVisible)
                return true
        }
        return false
    }

    // The bar is worked with the mouse and its shortcuts. Its keys stay off while no menu is
    // open: the keys belong to the project then, as in a build without the bar (the bar would
    // take Escape and the focus, and Alt would set it to open a menu on the arrow keys).
    readonly property Binding __keysWhileMenuOpen: Binding {
        target: bar.__contentItem ? bar.__contentItem.item : null
        property: "Keys.enabled"
        value: bar.__menuOpen
    }

    Menu {
        title: "File"
        visible: !bar.__fullscreen && !system.isPlatform(System.Mac)
        MenuItem {
            text: "Quit"
            shortcut: bar.gameWindowItem && bar.gameWindowItem.shutdownAppWithEscapeKeyEnabled ? "Esc" : ""
            onTriggered: Qt.quit()
        }
    }

    Menu {
        id: resolutionMenu
        title: "Resolution"
        visible: bar.__developmentMenusVisible
    }

    Menu {
        id: themeMenu
        title: "Theme: " + (Theme.isIos ? "iOS" : Theme.isAndroid ? "Android" : "Desktop")
        visible: bar.__developmentMenusVisible

        MenuItem {
            text: "iOS"
            shortcut: "Ctrl+i"
            checkable: true
            checked: Theme.isIos
            enabled: !checked
            onTriggered: bar.selectPlatform("ios")
        }
        MenuItem {
            text: "Android"
            shortcut: "Ctrl+a"
            checkable: true
            checked: Theme.isAndroid
            enabled: !checked
            onTriggered: bar.selectPlatform("android")
        }
        MenuItem {
            text: "Desktop"
            shortcut: "Ctrl+d"
            checkable: true
            checked: Theme.isDesktop
            enabled: !checked
            onTriggered: bar.selectPlatform("windows")
        }
    }

    Menu {
        title: "Features"
        visible: !bar.__fullscreen && bar.featuresMenuEnabled
        MenuItem {
            text: "Simulate isOnline"
            checkable: true
            checked: bar.gameWindowItem ? bar.gameWindowItem.simulateIsOnline : true
            onTriggered: bar.gameWindowItem.simulateIsOnline = checked
        }
    }

    function selectPlatform(platform) {
        Theme.platform = platform
        gameWindowItem.storeDebugWindowGeometry({ platform: platform })
    }

    Component.onCompleted: {
        var rows = gameWindowItem.resolutionMenuItems
        for (var i = 0; i < rows.length; ++i) {
            var item = gameWindowItem.resolutionMenuItemComponent.createObject(resolutionMenu,
                                                                               { rowIndex: i })
            resolutionMenu.insertItem(0, item)
        }
    }
}
