import QtQuick 2.12
import Zento 3.0

// Crate Run: steer the green square with the arrow keys and collect the crates. The crates are
// entities of the entity manager: a collected one goes to the manager's pool and comes out
// again somewhere else. The scene is 4:3, so on the 3:2 window it is letterboxed.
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
            player.x = Math.max(0, Math.min(width - player.width, player.x + horizontal * speed))
            player.y = Math.max(40, Math.min(height - player.height, player.y + vertical * speed))
            var crates = entityManager.getEntityArrayByType("crate")
            for (var i = 0; i < crates.length; ++i) {
                if (overlaps(player, crates[i])) {
                    ++score
                    crates[i].removeEntity()
                    spawnCrate()
                }
            }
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
                text: "Arrow keys to move"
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

        Timer {
            interval: 16
            repeat: true
            running: scene.horizontal !== 0 || scene.vertical !== 0
            onTriggered: scene.step()
        }

        Component.onCompleted: {
            for (var i = 0; i < crateCount; ++i)
                spawnCrate()
        }
    }
}
