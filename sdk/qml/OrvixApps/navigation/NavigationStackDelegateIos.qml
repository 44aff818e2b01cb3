import QtQuick 2.12
import QtQuick.Controls 1.4 as QC1
import OrvixApps 1.0

// iOS transitions of a navigation stack: pages slide in from the right and the page below
// follows at half speed.
QC1.StackViewDelegate {
    id: delegate

    property var stack: null
    property real duration: Theme.stackViewTransitionDuration

    function transitionFinished(properties) {
        stack.__transitionDone(properties.exitItem, properties.enterItem)
    }

    pushTransition: QC1.StackViewTransition {
        id: pushAnimation
        readonly property bool __exitHasFactor: !!exitItem && exitItem.transitionFactor !== undefined
        NumberAnimation {
            target: pushAnimation.enterItem
            property: "x"
            from: pushAnimation.enterItem ? pushAnimation.enterItem.width : 0
            to: 0
            duration: delegate.duration
            easing.type: Easing.OutQuint
        }
        NumberAnimation {
            target: pushAnimation.exitItem
            property: "x"
            from: 0
            to: pushAnimation.exitItem ? -0.5 * pushAnimation.exitItem.width : 0
            duration: delegate.duration / 2
            easing.type: Easing.OutQuad
        }
        NumberAnimation {
            target: pushAnimation.__exitHasFactor ? pushAnimation.exitItem : null
            property: "transitionFactor"
            from: 1
            to: 0
            duration: delegate.duration / 2
        }
    }

    popTransition: QC1.StackViewTransition {
        id: popAnimation
        readonly property real __exitX: exitItem ? exitItem.x : 0
        readonly property real __exitWidth: exitItem && exitItem.width > 0 ? exitItem.width : 1
        readonly property real __leaveDuration: delegate.duration * (1 - __exitX / __exitWidth)
        readonly property bool __exitHasFactor: !!exitItem && exitItem.transitionFactor !== undefined
        readonly property real __startFactor: __exitHasFactor && exitItem.transitionFactor < 0
                                              ? exitItem.transitionFactor : -1
        readonly property real __enterX: enterItem && enterItem.x !== 0 ? enterItem.x
                                       : enterItem ? -0.5 * enterItem.width : 0
        NumberAnimation {
            target: popAnimation.exitItem
            property: "x"
            from: popAnimation.__exitX
            to: popAnimation.__exitWidth
            duration: popAnimation.__leaveDuration
            easing.type: Easing.OutQuint
        }
        NumberAnimation {
            target: popAnimation.__exitHasFactor ? popAnimation.exitItem : null
            property: "transitionFactor"
            from: popAnimation.__startFactor
            to: 0
            duration: popAnimation.__leaveDuration / 2
        }
        NumberAnimation {
            target: popAnimation.enterItem
            property: "x"
            from: popAnimation.__enterX
            to: 0
            duration: popAnimation.__leaveDuration / 2
            easing.type: Easing.OutQuad
        }
    }
}
