import QtQuick 2.12
import OrvixApps 1.0
import "../utils" as Utils

// The library's vertical scrolling area: clipped, with the platform's rebound, mouse-wheel
// scrolling on desktop and a scroll to the top when the status bar is tapped.
Flickable {
    id: flickable

    property bool desktopScrollEnabled: Theme.isDesktop
                                        && flickableDirection !== Flickable.HorizontalFlick
                                        && flickableDirection !== Flickable.HorizontalAndVerticalFlick
    property bool scrollsToTop: true

    readonly property Item __navigation: __findNavigation(parent)

    function __findNavigation(item) {
        for (; item; item = item.parent) {
            if (item.__isNavigation === true)
                return item
        }
        return null
    }

    flickableDirection: Flickable.VerticalFlick
    clip: true
    // A navigation's bottom tab bar already keeps clear of the safe area.
    bottomMargin: __navigation && __navigation.tabsVisible && __navigation.tabPosition === Qt.BottomEdge
                  ? 0 : Theme._nativeUtilsAvailable ? nativeUtils.safeAreaInsets.bottom : 0
    maximumFlickVelocity: Theme.dp(3000)

    rebound: Transition {
        NumberAnimation {
            properties: flickable.flickableDirection === Flickable.HorizontalFlick ? "x" : "y"
            duration: 350
            easing.type: Easing.OutQuad
        }
    }

    Utils.DesktopScrollHelper {
        flickable: flickable.desktopScrollEnabled ? flickable : null
    }

    NumberAnimation {
        id: scrollToTopAnimation
        target: flickable
        property: "contentY"
        to: flickable.originY
        duration: 240
    }

    Connections {
        target: typeof nativeUtils !== "undefined" ? nativeUtils : null
        ignoreUnknownSignals: true
        function onStatusBarTapped() {
            if (flickable.scrollsToTop && flickable.visible)
                scrollToTopAnimation.start()
        }
    }
}
