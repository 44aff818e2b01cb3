import QtQuick 2.12
import QtQuick.Window 2.12
import Zento 3.0

// The small fixture skeleton walking; a click makes it jump, blended in and out.
Window {
    id: window
    width: 480
    height: 320
    visible: true
    color: "#f0f0f0"
    title: "Skeleton animation"

    property string lastEvent: ""
    property int steps: 0

    Item {
        // The skeleton's origin, with its y axis up.
        x: window.width / 2
        y: window.height * 2 / 3

        SkeletonAnimationFbo {
            id: skeleton
            objectName: "skeleton"
            atlasFile: "skeleton/fixture.atlas"
            skeletonDataFile: "skeleton/fixture.json"
            scale: 2

            onSkeletonEvent: {
                window.lastEvent = event.data.name + " " + event.stringValue
                window.steps++
            }
            onSkeletonComplete: {
                if (trackIndex === 0 && !walking)
                    walk()
            }

            property bool walking: true
            function walk() {
                walking = true
                setAnimation(0, "walk", true)
            }
            function jump() {
                walking = false
                setAnimation(0, "jump", false)
            }

            Component.onCompleted: {
                setMix("walk", "jump", 0.2)
                setMix("jump", "walk", 0.2)
                walk()
            }
        }
    }

    // The item has no timer of its own: one time step per frame.
    NumberAnimation on frame {
        from: 0
        to: 1
        duration: 1000
        loops: Animation.Infinite
    }
    property real frame: 0
    onFrameChanged: skeleton.updateSkeletonAnimation()

    MouseArea {
        anchors.fill: parent
        onClicked: skeleton.jump()
    }

    Text {
        x: 10
        y: 10
        text: "Steps: " + window.steps + "  " + window.lastEvent + "\nClick to jump"
    }
}
