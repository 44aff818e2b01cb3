import QtQuick 2.12
import Zento 3.0

// Sprites and particles: a runner crosses a level twice the window's width. The sky scrolls
// endlessly behind it, the hills move at half the level's speed, the camera follows the runner
// within the level's limits, sparks burst from its feet every second, and a skeleton walks in
// front of the level. Drag with the mouse while the camera is free ("Free camera") and zoom with
// the wheel.
GameWindow {
    id: gameWindow

    title: "Sprites and particles"
    activeScene: scene

    Scene {
        id: scene

        width: 480
        height: 320

        // The level is the camera's entity container.
        readonly property real levelWidth: 960

        ParallaxScrollingBackground {
            objectName: "sky"
            sourceImage: "assets/sky.png"
            movementVelocity: Qt.point(-20, 0)
        }

        Item {
            id: level
            objectName: "level"
            width: scene.levelWidth
            height: scene.height

            // Hills at half the level's speed on screen.
            ParallaxItem {
                ratio: Qt.point(0.5, 1)
                y: 200
                Row {
                    Repeater {
                        model: 3
                        MultiResolutionImage {
                            source: "assets/hills.png"
                        }
                    }
                }
            }

            Rectangle {
                y: 280
                width: scene.levelWidth
                height: 40
                color: "#6b4a2b"
            }

            AnimatedSprite {
                id: runner
                objectName: "runner"
                y: 216
                // Drawn at twice the frame size.
                width: 64
                height: 64
                source: "assets/runner.png"
                frameWidth: 32
                frameHeight: 32
                frameCount: 4
                frameRate: 10

                SequentialAnimation on x {
                    loops: Animation.Infinite
                    NumberAnimation { from: 40; to: 600; duration: 7000 }
                    ScriptAction { script: runner.mirror = true }
                    NumberAnimation { from: 600; to: 40; duration: 7000 }
                    ScriptAction { script: runner.mirror = false }
                }

                Particle {
                    id: sparks
                    objectName: "sparks"
                    x: 32
                    y: 64
                    // Behind the runner.
                    z: -1
                    fileName: "particles.json"
                    // The particles stay where they were emitted while the runner moves on.
                    positionType: 0
                }
            }

            Timer {
                interval: 1000
                running: true
                repeat: true
                triggeredOnStart: true
                onTriggered: {
                    sparks.start()
                    stopTimer.restart()
                }
            }
            Timer {
                id: stopTimer
                interval: 600
                onTriggered: sparks.stop()
            }
        }

        Item {
            // In front of the level, at the right of the screen.
            x: 410
            y: 276
            SkeletonAnimation {
                id: walker
                objectName: "walker"
                atlasFile: "skeleton/fixture.atlas"
                skeletonDataFile: "skeleton/fixture.json"
                Component.onCompleted: setAnimation(0, "walk", true)
            }
        }

        Camera {
            id: camera
            objectName: "camera"
            gameWindowSize: Qt.point(scene.width, scene.height)
            entityContainer: level
            focusedObject: freeCamera.checked ? null : runner
            limitLeft: 0
            limitRight: scene.levelWidth
            limitTop: 0
            limitBottom: scene.height
        }

        Rectangle {
            id: freeCamera
            property bool checked: false
            x: 8
            y: 8
            width: label.width + 16
            height: 28
            radius: 4
            color: checked ? "#305080" : "#80000000"
            Text {
                id: label
                anchors.centerIn: parent
                color: "white"
                text: freeCamera.checked ? "Follow runner" : "Free camera"
            }
            MouseArea {
                anchors.fill: parent
                onClicked: freeCamera.checked = !freeCamera.checked
            }
        }
    }
}
