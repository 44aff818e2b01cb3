import QtQuick 2.12
import Orvix 2.0
import "../core"
import "../physics"

// An entity that the player drags to a new place while the scene is in the state
// "levelEditing": its origin follows the touch point plus dragOffset (so that the finger does
// not cover it), and on release it snaps to the grid, or goes back to where the drag started
// when building is not allowed there: when it overlaps another entity, is outside the level,
// or forbidBuild is set.
//
// The overlap test uses a sensor collider of the same shape as the entity's own collider
// (colliderComponent), a little smaller, on a shadow item that follows the snapped position;
// it is active only while the entity is dragged, and the entity's own collider is in testing
// mode meanwhile. Contacts are found by the physics world's steps.
EntityBase {
    id: draggable

    readonly property var __scene: typeof scene !== "undefined" && scene ? scene : null
    readonly property var __manager: typeof entityManager !== "undefined" && entityManager
                                     ? entityManager : null
    readonly property var __container: __manager && __manager.entityContainer
                                       ? __manager.entityContainer : null

    property bool inLevelEditingMode: __scene ? __scene.state === "levelEditing" : true
    property bool clickingAllowed: inLevelEditingMode
    property bool draggingAllowed: inLevelEditingMode

    property real levelWidth: __container ? __container.width : 10000
    property real levelHeight: __container ? __container.height : 10000

    property point dragOffset: Qt.point(0, -70)
    // The offset is applied when the drag starts (the first move) instead of on the press.
    property bool delayDragOffset: false

    property real gridSize: __scene && __scene.gridSize !== undefined ? __scene.gridSize : 1
    property real colliderSize: gridSize
    property bool ignoreBounds: false
    property bool forbidBuild: false

    property var colliderComponent: null
    property int colliderCategoriesWhileDragged: 65535
    property int colliderCollidesWithWhileDragged: 65535

    property bool showRectangleWhenBuildingNotAllowed: true
    property alias notAllowedRectangle: notAllowedRectangle

    readonly property bool allowedToBuild: __overlaps === 0 && !forbidBuild
                                           && (ignoreBounds || (!__outOfBoundsX
                                                                && !__outOfBoundsY))

    // "", "entityDragged" or "entitySelected".
    property string entityState: ""
    property alias entitySelection: entitySelection
    property Item opacityChangeItemWhileSelected: draggable
    property alias selectionMouseArea: selectionMouseArea

    signal entityPressed()
    signal entityReleased()
    signal entityClicked()
    signal entityPressAndHold()
    signal beginContactWhileDragged(var other)
    signal endContactWhileDragged(var other)

    readonly property bool __dragged: entityState === "entityDragged"
    readonly property real __snappedX: gridSize * Math.round(x / gridSize)
    readonly property real __snappedY: gridSize * Math.round(y / gridSize)
    readonly property bool __outOfBoundsX: __outOfBounds(x, levelWidth)
    readonly property bool __outOfBoundsY: __outOfBounds(y, levelHeight)
    property int __overlaps: 0
    property point __startPosition
    property bool __positionChanged: false
    property bool __offsetApplied: false
    property bool __touchDown: false
    property bool __oldTestingMode: false
    property var __sensor: null

    // Out of bounds in one axis: the grid index is below half the collider's size in grid
    // cells, or above the level's size in cells less that half.
    function __outOfBounds(coordinate, levelSize) {
        var index = Math.round(coordinate / gridSize)
        var half = colliderSize / gridSize / 2
        return index < half || index > levelSize / gridSize - half
    }

    // The touch handling, also called by a build button for its hidden entity; points are in
    // the coordinates of the entity's parent.
    function __touchPressed(point) {
        __touchDown = true
        __positionChanged = false
        if (!draggingAllowed) {
            console.debug("EntityBaseDraggable: pressed while dragging is not allowed:", entityId)
            return
        }
        if (!delayDragOffset)
            __beginDrag(point)
    }

    function __touchMoved(point) {
        if (!__touchDown || !draggingAllowed)
            return
        if (!__dragged)
            __beginDrag(point)
        __positionChanged = true
        __offsetApplied = true
        __place(point)
    }

    function __touchReleased() {
        __touchDown = false
        if (!__dragged) {
            if (!draggingAllowed)
                console.debug("EntityBaseDraggable: released while dragging is not allowed:",
                              entityId)
            return
        }
        var allowed = allowedToBuild && __positionChanged
        entityState = ""
        if (allowed) {
            x = __snappedX
            y = __snappedY
        } else {
            x = __startPosition.x
            y = __startPosition.y
        }
        __endDrag()
    }

    function __touchCanceled() {
        __touchDown = false
        if (!__dragged)
            return
        entityState = ""
        x = __startPosition.x
        y = __startPosition.y
        __endDrag()
    }

    function __beginDrag(point) {
        __overlaps = 0
        __positionChanged = false
        __offsetApplied = !delayDragOffset
        __startPosition = Qt.point(x, y)
        __ensureSensor()
        entityState = "entityDragged"
        __place(point)
        if (colliderComponent) {
            __oldTestingMode = colliderComponent.collisionTestingOnlyMode
            colliderComponent.collisionTestingOnlyMode = true
        }
        entityPressed()
    }

    function __endDrag() {
        if (colliderComponent)
            colliderComponent.collisionTestingOnlyMode = __oldTestingMode
        entityReleased()
    }

    function __place(point) {
        var nx = point.x + (__offsetApplied ? dragOffset.x : 0)
        var ny = point.y + (__offsetApplied ? dragOffset.y : 0)
        if (!ignoreBounds) {
            nx = Math.max(0, Math.min(levelWidth, nx))
            ny = Math.max(0, Math.min(levelHeight, ny))
        }
        x = nx
        y = ny
    }

    // A contact of the sensor with anything but the entity's own bodies.
    function __isOther(fixture) {
        var body = fixture ? fixture.getBody() : null
        return body && body.target !== draggable && body.target !== shadow
    }

    function __ensureSensor() {
        if (__sensor)
            return
        var type = colliderComponent ? colliderComponent.colliderType : "box"
        var component = type === "circle" ? circleSensor
                                          : type === "polygon" ? polygonSensor : boxSensor
        var properties = {
            collisionTestingOnlyMode: true,
            bodyType: Body.Dynamic,
            active: Qt.binding(function () { return draggable.__dragged }),
            categories: Qt.binding(function () {
                return draggable.colliderCategoriesWhileDragged
            }),
            collidesWith: Qt.binding(function () {
                return draggable.colliderCollidesWithWhileDragged
            })
        }
        if (colliderComponent)
            properties.world = colliderComponent.world
        __sensor = component.createObject(shadow, properties)
        __sensor.fixture.beginContact.connect(function (other) {
            if (!__isOther(other))
                return
            ++__overlaps
            beginContactWhileDragged(other)
        })
        __sensor.fixture.endContact.connect(function (other) {
            if (!__isOther(other))
                return
            __overlaps = Math.max(0, __overlaps - 1)
            endContactWhileDragged(other)
        })
    }

    // Follows the snapped position, beside the entity in its parent, so that its body is in
    // the entity's frame of the world.
    Item {
        id: shadow
        parent: draggable.parent
        x: draggable.__snappedX
        y: draggable.__snappedY
        rotation: draggable.rotation
        visible: false
    }

    Component {
        id: boxSensor
        BoxCollider {
            readonly property var shape: draggable.colliderComponent
            x: (shape ? shape.x : 0) + 1
            y: (shape ? shape.y : 0) + 1
            width: (shape ? shape.width : draggable.width) - 2
            height: (shape ? shape.height : draggable.height) - 2
        }
    }

    Component {
        id: circleSensor
        CircleCollider {
            readonly property var shape: draggable.colliderComponent
            x: shape.x + 1
            y: shape.y + 1
            radius: shape.radius - 1
        }
    }

    Component {
        id: polygonSensor
        PolygonCollider {
            vertices: draggable.colliderComponent.vertices
        }
    }

    MouseArea {
        id: selectionMouseArea

        readonly property var shape: draggable.colliderComponent
        x: shape ? shape.x : 0
        y: shape ? shape.y : 0
        width: shape ? shape.width : draggable.width
        height: shape ? shape.height : draggable.height

        function parentPoint(mouse) {
            return mapToItem(draggable.parent, mouse.x, mouse.y)
        }

        onPressed: draggable.__touchPressed(parentPoint(mouse))
        onPositionChanged: draggable.__touchMoved(parentPoint(mouse))
        onReleased: draggable.__touchReleased()
        onCanceled: draggable.__touchCanceled()
        onClicked: {
            if (draggable.__positionChanged)
                return
            if (!draggable.clickingAllowed) {
                console.debug("EntityBaseDraggable: clicked while clicking is not allowed:",
                              draggable.entityId)
                return
            }
            draggable.entityState = "entitySelected"
            draggable.entityClicked()
        }
        onPressAndHold: {
            if (draggable.clickingAllowed)
                draggable.entityPressAndHold()
        }
    }

    Rectangle {
        id: notAllowedRectangle

        readonly property var shape: draggable.colliderComponent
        x: shape ? shape.x : 0
        y: shape ? shape.y : 0
        width: shape ? shape.width : draggable.colliderSize
        height: shape ? shape.height : draggable.colliderSize
        z: 1000
        color: "red"
        opacity: 0.5
        visible: draggable.__dragged && draggable.showRectangleWhenBuildingNotAllowed
                 && !draggable.allowedToBuild
    }

    EntitySelection {
        id: entitySelection
        entity: draggable
    }
}
