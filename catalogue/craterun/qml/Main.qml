import QtQuick 2.12
import Zento 3.0

// Crate Run: steer the green square with the arrow keys or the on-screen joystick and collect
// the crates. The crates are entities of the entity manager: a collected one goes to the
// manager's pool and comes out again somewhere else. Every crate spins the three-reel slot
// machine; three equal symbols on its middle row pay five crates more. The scene is 4:3, so on
// the 3:2 window it is letterboxed.
GameWindow {
    id: gameWindow

    title: "Crate Run"
    activeScene: scene

    EntityManager {
        id: entityManager
        entityContainer: scene
        poolingEnabled: true
    }

    Scene {
        id: scene

        width: 480
        height: 360

        property int score: 0
        property int crateCount: 5
        property real speed: 3
        // Arrow keys held down.
        property int horizontal: 0
        property int vertical: 0
        property int jackpots: 0

        function spawnCrate() {
            entityManager.createEntityFromComponentWithProperties(crateComponent, {
                x: 20 + Math.random() * (width - 60),
                y: 50 + Math.random() * (height - 90)
            })
        }

        function overlaps(a, b) {
            return a.x < b.x + b.width && b.x < a.x + a.width
                    && a.y < b.y + b.height && b.y < a.y + a.height
        }

        function step() {
            // The joystick's axes point up for positive y; the scene's y points down.
            var dx = horizontal + joystick.controllerXPosition
            var dy = vertical - joystick.controllerYPosition
            player.x = Math.max(0, Math.min(width - player.width, player.x + dx * speed))
            player.y = Math.max(40, Math.min(height - player.height, player.y + dy * speed))
            var crates = entityManager.getEntityArrayByType("crate")
            for (var i = 0; i < crates.length; ++i) {
                if (overlaps(player, crates[i])) {
                    ++score
                    crates[i].removeEntity()
                    spawnCrate()
                    slotMachine.spin(1200)
                }
            }
        }

        // Three equal symbols on the middle row pay five crates.
        function payOut() {
            var first = slotMachine.getItemData(0, 1).type
            for (var reel = 1; reel < slotMachine.reelCount; ++reel) {
                if (slotMachine.getItemData(reel, 1).type !== first)
                    return
            }
            score += 5
            ++jackpots
        }

        function keyDirection(key) {
            switch (key) {
            case Qt.Key_Left: return [-1, 0]
            case Qt.Key_Right: return [1, 0]
            case Qt.Key_Up: return [0, -1]
            case Qt.Key_Down: return [0, 1]
            }
            return null
        }

        Keys.onPressed: {
            var direction = keyDirection(event.key)
            if (!direction)
                return
            event.accepted = true
            if (direction[0] !== 0)
                horizontal = direction[0]
            if (direction[1] !== 0)
                vertical = direction[1]
            step()
        }

        Keys.onReleased: {
            var direction = keyDirection(event.key)
            if (!direction || event.isAutoRepeat)
                return
            event.accepted = true
            if (direction[0] === horizontal)
                horizontal = 0
            if (direction[1] === vertical)
                vertical = 0
        }

        Rectangle {
            id: field
            anchors.fill: parent
            color: "#2f5d50"
        }

        Rectangle {
            width: parent.width
            height: 36
            color: "#1d3b33"

            Text {
                anchors.verticalCenter: parent.verticalCenter
                x: 12
                color: "white"
                font.pixelSize: 18
                text: "Crates: " + scene.score
            }

            Text {
                anchors.verticalCenter: parent.verticalCenter
                anchors.right: parent.right
                anchors.rightMargin: 12
                color: "#b8d8cc"
                font.pixelSize: 14
                text: "Arrow keys or joystick to move"
            }
        }

        EntityBase {
            id: player
            entityId: "player"
            entityType: "player"
            x: 228
            y: 190
            width: 24
            height: 24

            Rectangle {
                anchors.fill: parent
                radius: 4
                color: "#7be07b"
                border.color: "#245c24"
                border.width: 2
            }
        }

        Component {
            id: crateComponent

            EntityBase {
                entityType: "crate"
                poolingEnabled: true
                width: 20
                height: 20

                Rectangle {
                    anchors.fill: parent
                    color: "#c8843c"
                    border.color: "#6b3f12"
                    border.width: 2

                    Rectangle {
                        anchors.centerIn: parent
                        width: parent.width - 8
                        height: 2
                        rotation: 45
                        color: "#6b3f12"
                    }
                }
            }
        }

        JoystickControllerHUD {
            id: joystick
            objectName: "joystick"
            x: 12
            y: scene.height - height - 12
            z: 1
            joystickRadius: 40
            opacity: 0.8
        }

        Rectangle {
            x: slotMachine.x - 4
            y: slotMachine.y - 4
            z: 1
            width: slotMachine.width + 8
            height: slotMachine.height + 8
            radius: 4
            color: "#1d3b33"
            border.color: "#b8d8cc"
        }

        SlotMachine {
            id: slotMachine
            objectName: "slotMachine"
            x: scene.width - width - 14
            y: 50
            z: 1
            reelCount: 3
            spinVelocity: 800
            model: SlotMachineModel {
                symbols: {
                    "crate": { frequency: 3, data: { colour: "#c8843c", label: "C" } },
                    "star": { frequency: 2, data: { colour: "#ffd75e", label: "\u2605" } },
                    "leaf": { frequency: 2, data: { colour: "#7be07b", label: "L" } },
                    "seven": { frequency: 1, data: { colour: "#e0605e", label: "7" } }
                }
            }
            delegate: Item {
                width: 28
                height: 28

                Rectangle {
                    anchors.fill: parent
                    anchors.margins: 2
                    radius: 4
                    color: modelData.data.colour

                    Text {
                        anchors.centerIn: parent
                        text: modelData.data.label
                        color: "#1d3b33"
                        font.pixelSize: 14
                        font.bold: true
                    }
                }
            }
            onSpinEnded: scene.payOut()
        }

        // The pay line across the middle row.
        Rectangle {
            x: slotMachine.x - 3
            y: slotMachine.y + slotMachine.height / 2 - 1
            z: 2
            width: slotMachine.width + 6
            height: 2
            color: "#ffd75e"
            opacity: 0.7
        }

        Timer {
            interval: 16
            repeat: true
            running: scene.horizontal !== 0 || scene.vertical !== 0 || joystick.pressed
            onTriggered: scene.step()
        }

        Component.onCompleted: {
            for (var i = 0; i < crateCount; ++i)
                spawnCrate()
        }
    }
}
