import QtQuick 2.12
import QtQuick.Controls 1.4 as QC1
import OrvixApps 1.0

// Android transitions of a navigation stack: pages slide up from the bottom and back down.
// Pages move by their y offset, other items by their y.
QC1.StackViewDelegate {
    id: delegate

    property var stack: null
    property real duration: Theme.stackViewTransitionDuration

    function transitionFinished(properties) {
        stack.__transitionDone(properties.exitItem, properties.enterItem)
    }

    function __offsetProperty(item) {
        return item && item.yOffset !== undefined ? "yOffset" : "y"
    }

    pushTransition: QC1.StackViewTransition {
        id: pushAnimation
        NumberAnimation {
            target: pushAnimation.enterItem
            property: delegate.__offsetProperty(pushAnimation.enterItem)
            from: pushAnimation.enterItem ? pushAnimation.enterItem.height : 0
            to: 0
            duration: delegate.duration
            easing.type: Easing.OutQuad
        }
    }

    popTransition: QC1.StackViewTransition {
        id: popAnimation
        PropertyAction {
            target: popAnimation.enterItem
            property: "x"
            value: 0
        }
        NumberAnimation {
            target: popAnimation.exitItem
            property: delegate.__offsetProperty(popAnimation.exitItem)
            from: 0
            to: popAnimation.enterItem ? popAnimation.enterItem.height : 0
            duration: delegate.duration
            easing.type: Easing.OutQuad
        }
    }
}
