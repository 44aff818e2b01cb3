import QtQuick 2.12
import Orvix 2.0 as Native
import "." as Sprites

// An endlessly scrolling background: the first image, the second (or the first mirrored) and
// the first again in a row (or column), in a container moved at the velocity times the ratio
// that jumps back by two images whenever it reaches an end.
Item {
    id: background

    property url sourceImage
    property url sourceImage2
    readonly property alias image: first
    property bool mirrorSecondImage: sourceImage2.toString() === ""
    property point movementVelocity: Qt.point(0, 0)
    property point ratio: Qt.point(1.0, 1.0)
    property bool running: true

    readonly property bool __horizontal: movementVelocity.x !== 0
    readonly property real __velocity: __horizontal ? movementVelocity.x * ratio.x
                                                    : movementVelocity.y * ratio.y
    readonly property real __span: __horizontal ? first.width + second.width
                                                : first.height + second.height

    implicitWidth: first.width
    implicitHeight: first.height

    // Puts the images back at their start.
    function resetBackgrounds() {
        container.x = 0
        container.y = 0
    }

    Item {
        id: container

        Sprites.MultiResolutionImage {
            id: first
            source: background.sourceImage
        }
        Sprites.MultiResolutionImage {
            id: second
            source: background.sourceImage2.toString() !== "" ? background.sourceImage2
                                                               : background.sourceImage
            x: background.__horizontal ? first.width : 0
            y: background.__horizontal ? 0 : first.height
            mirrorX: background.mirrorSecondImage && background.__horizontal
            mirrorY: background.mirrorSecondImage && !background.__horizontal
        }
        Sprites.MultiResolutionImage {
            source: background.sourceImage
            x: background.__horizontal ? second.x + second.width : 0
            y: background.__horizontal ? 0 : second.y + second.height
        }
    }

    Native.MovementAnimation {
        target: container
        // Held at an end (as at the start when moving right or down): jump to the other.
        onLimitReached: {
            if (background.__horizontal)
                container.x = background.__velocity < 0 ? 0 : -background.__span
            else
                container.y = background.__velocity < 0 ? 0 : -background.__span
        }
        property: background.__horizontal ? "x" : "y"
        velocity: background.__velocity
        running: background.running && background.__velocity !== 0
        minPropertyValue: -background.__span
        maxPropertyValue: 0
    }
}
