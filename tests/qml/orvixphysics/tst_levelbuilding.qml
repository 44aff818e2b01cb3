import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// Building a level by dragging with the mouse, as a player does: blocks snapped to the grid,
// refused where they overlap another block or leave the level, selected by a click, and new
// blocks dragged out of a build button.
Item {
    id: root
    width: 640
    height: 480

    Component {
        id: levelComponent
        BuildLevel {}
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        id: test
        name: "LevelBuilding"
        when: windowShown

        function makeLevel() {
            return createTemporaryObject(levelComponent, root)
        }

        function spy(target, signalName) {
            return createTemporaryObject(spyComponent, root, { target: target,
                                                               signalName: signalName })
        }

        // A drag with the mouse from one window point to others, stepping the physics world
        // after each move as the running game would; the last point is where it is released.
        function drag(level, points) {
            mousePress(root, points[0].x, points[0].y)
            for (var i = 1; i < points.length; ++i) {
                mouseMove(root, points[i].x, points[i].y)
                level.steps(3)
            }
            var last = points[points.length - 1]
            mouseRelease(root, last.x, last.y)
        }

        function windowRect(item) {
            var topLeft = item.mapToItem(root, 0, 0)
            return Qt.rect(topLeft.x, topLeft.y, item.width, item.height)
        }

        function test_gridSnap_data() {
            return [
                { tag: "47 snaps to 32", to: 47, snapped: 32 },
                { tag: "49 snaps to 64", to: 49, snapped: 64 },
                { tag: "160 stays", to: 160, snapped: 160 },
            ]
        }

        function test_gridSnap(data) {
            var level = makeLevel()
            var block = level.create(level.block, { x: 96, y: 96, dragOffset: Qt.point(0, 0) })
            var released = spy(block, "entityReleased")
            drag(level, [Qt.point(100, 100), Qt.point(80, 102), Qt.point(data.to, 102)])
            compare(released.count, 1)
            compare(Qt.point(block.x, block.y), Qt.point(data.snapped, 96))
            compare(block.entityState, "")
            compare(windowRect(block), Qt.rect(data.snapped, 96, 32, 32))
        }

        function test_pressJumpsByTheOffset() {
            var level = makeLevel()
            var block = level.create(level.block, { x: 96, y: 96 })
            var pressed = spy(block, "entityPressed")
            mousePress(root, 100, 110)
            compare(pressed.count, 1)
            compare(block.entityState, "entityDragged")
            // The touch point plus the default offset (0, -70).
            compare(Qt.point(block.x, block.y), Qt.point(100, 40))
            mouseRelease(root, 100, 110)
            // Not moved: back where it was.
            compare(Qt.point(block.x, block.y), Qt.point(96, 96))
        }

        function test_delayedOffset() {
            var level = makeLevel()
            var block = level.create(level.block, { x: 96, y: 96, delayDragOffset: true })
            mousePress(root, 100, 110)
            compare(block.entityState, "")
            compare(Qt.point(block.x, block.y), Qt.point(96, 96))
            mouseMove(root, 130, 200)
            compare(block.entityState, "entityDragged")
            compare(Qt.point(block.x, block.y), Qt.point(130, 130))
            mouseMove(root, 140, 200)
            compare(Qt.point(block.x, block.y), Qt.point(140, 130))
            mouseRelease(root, 140, 200)
            compare(Qt.point(block.x, block.y), Qt.point(128, 128))
        }

        function test_overlapMovesBack_data() {
            return [
                { tag: "box on box", component: "block", start: Qt.point(96, 96),
                  point: Qt.point(100, 100) },
                { tag: "circle on box", component: "ball", start: Qt.point(96, 96),
                  point: Qt.point(100, 100) },
            ]
        }

        function test_overlapMovesBack(data) {
            var level = makeLevel()
            var dragged = level.create(level[data.component], { x: data.start.x, y: data.start.y,
                                                                dragOffset: Qt.point(0, 0) })
            var other = level.create(level.block, { x: 224, y: 96 })
            level.steps(2)
            var contacts = spy(dragged, "beginContactWhileDragged")
            mousePress(root, data.point.x, data.point.y)
            mouseMove(root, data.point.x + 60, data.point.y)
            level.steps(3)
            verify(dragged.allowedToBuild)
            verify(!dragged.notAllowedRectangle.visible)
            // Onto the other block: its snapped place is the other's.
            mouseMove(root, data.point.x + 124, data.point.y)
            level.steps(3)
            compare(contacts.count, 1)
            compare(contacts.signalArguments[0][0].getBody().target, other)
            verify(!dragged.allowedToBuild)
            verify(dragged.notAllowedRectangle.visible)
            compare(windowRect(dragged.notAllowedRectangle).width, 32)
            mouseRelease(root, data.point.x + 124, data.point.y)
            compare(Qt.point(dragged.x, dragged.y), data.start)
            compare(Qt.point(other.x, other.y), Qt.point(224, 96))
            verify(!dragged.notAllowedRectangle.visible)
        }

        function test_leavingTheOverlapAllowsBuilding() {
            var level = makeLevel()
            var block = level.create(level.block, { x: 96, y: 96, dragOffset: Qt.point(0, 0) })
            level.create(level.block, { x: 224, y: 96 })
            drag(level, [Qt.point(100, 100), Qt.point(224, 100), Qt.point(288, 100)])
            compare(Qt.point(block.x, block.y), Qt.point(288, 96))
        }

        function test_bounds_data() {
            return [
                { tag: "negative, ignoring bounds", ignoreBounds: true,
                  expected: Qt.point(-32, -64) },
                { tag: "negative, within bounds", ignoreBounds: false,
                  expected: Qt.point(96, 96) },
            ]
        }

        function test_bounds(data) {
            var level = makeLevel()
            var block = level.create(level.block, { x: 96, y: 96, dragOffset: Qt.point(0, 0),
                                                    ignoreBounds: data.ignoreBounds })
            // The level starts at the window's top-left corner.
            mousePress(root, 100, 100)
            mouseMove(root, 60, 60)
            mouseMove(root, 50, 50)
            // Outside the level by moving the level under the pointer.
            level.level.x = 80
            level.level.y = 100
            mouseMove(root, 45, 40)
            level.steps(3)
            compare(block.allowedToBuild, data.ignoreBounds)
            mouseRelease(root, 45, 40)
            compare(Qt.point(block.x, block.y), data.expected)
        }

        function test_forbidBuild() {
            var level = makeLevel()
            var block = level.create(level.block, { x: 96, y: 96, dragOffset: Qt.point(0, 0),
                                                    forbidBuild: true })
            drag(level, [Qt.point(100, 100), Qt.point(200, 100)])
            compare(Qt.point(block.x, block.y), Qt.point(96, 96))
        }

        function test_clickSelects() {
            var level = makeLevel()
            var block = level.create(level.block, { x: 96, y: 96 })
            var clicked = spy(block, "entityClicked")
            mouseClick(root, 110, 110)
            compare(clicked.count, 1)
            compare(block.entityState, "entitySelected")
            compare(Qt.point(block.x, block.y), Qt.point(96, 96))
            // The selection pulses the opacity between 1 and 0.5.
            tryVerify(function () { return block.opacity < 0.8 }, 20000)
            tryVerify(function () { return block.opacity > 0.9 }, 20000)
            // A drag ends the selection, and does not select.
            drag(level, [Qt.point(110, 110), Qt.point(200, 110)])
            compare(clicked.count, 1)
            compare(block.entityState, "")
            compare(block.opacity, 1)
        }

        function test_notEditing() {
            var level = makeLevel()
            var block = level.create(level.block, { x: 96, y: 96, dragOffset: Qt.point(0, 0) })
            level.scene.state = ""
            verify(!block.inLevelEditingMode)
            var clicked = spy(block, "entityClicked")
            drag(level, [Qt.point(100, 100), Qt.point(200, 100)])
            mouseClick(root, 100, 100)
            compare(Qt.point(block.x, block.y), Qt.point(96, 96))
            compare(clicked.count, 0)
            compare(block.entityState, "")
        }

        function blocks(level) {
            return level.manager.getEntityArrayByType("block").filter(function (b) {
                return b.visible
            })
        }

        function test_buildButtonWithoutMoveBuildsNothing() {
            var level = makeLevel()
            var built = spy(level.button, "entityWasBuilt")
            var hidden = level.button.createdEntity
            verify(hidden)
            verify(!hidden.visible)
            mousePress(root, 590, 440)
            verify(hidden.visible)
            mouseRelease(root, 590, 440)
            compare(built.count, 0)
            compare(blocks(level).length, 0)
            verify(!hidden.visible)
            compare(Qt.point(hidden.x, hidden.y), Qt.point(590, 440))
        }

        function test_buildButtonBuilds() {
            var level = makeLevel()
            var built = spy(level.button, "entityWasBuilt")
            var released = spy(level.button, "entityReleased")
            drag(level, [Qt.point(590, 440), Qt.point(400, 300), Qt.point(170, 140)])
            compare(built.count, 1)
            compare(released.count, 1)
            var block = level.manager.getEntityById(built.signalArguments[0][0])
            compare(Qt.point(block.x, block.y), Qt.point(160, 128))
            verify(block.visible)
            compare(windowRect(block), Qt.rect(160, 128, 32, 32))
            // A second drag onto the first block builds nothing.
            drag(level, [Qt.point(590, 440), Qt.point(400, 300), Qt.point(165, 135)])
            compare(built.count, 1)
            compare(blocks(level).length, 1)
            // The hidden entity rests at the button's centre again.
            compare(Qt.point(level.button.createdEntity.x, level.button.createdEntity.y),
                    Qt.point(590, 440))
        }

        function test_buildButtonByTypeName() {
            var level = makeLevel()
            // The manager knows "block" from the first button's entity.
            var button = createTemporaryObject(level.typeButton, level.scene)
            verify(button.createdEntity)
            compare(button.createdEntity.entityType, "block")
            var built = spy(button, "entityWasBuilt")
            drag(level, [Qt.point(510, 440), Qt.point(400, 300), Qt.point(300, 200)])
            compare(built.count, 1)
            var block = level.manager.getEntityById(built.signalArguments[0][0])
            compare(Qt.point(block.x, block.y), Qt.point(288, 192))
        }

        function test_buildButtonWithoutType() {
            var level = makeLevel()
            var button = createTemporaryObject(level.emptyButton, level.scene)
            compare(button.createdEntity, null)
            mousePress(root, 30, 30)
            mouseRelease(root, 30, 30)
            compare(blocks(level).length, 0)
        }

        function test_buildButtonGoesWithItsEntity() {
            var level = makeLevel()
            var hidden = level.button.createdEntity
            var id = hidden.entityId
            // Removal by the manager skips it while the button has it.
            level.manager.removeAllEntities()
            verify(level.manager.getEntityById(id))
            level.button.destroy()
            tryVerify(function () { return !level.manager.getEntityById(id) })
        }
    }
}
