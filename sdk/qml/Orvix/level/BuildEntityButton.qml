import QtQuick 2.12

// Drags new entities out of a button: the button keeps a hidden entity of its type (created
// when the entity manager is ready), and a drag from the button drags that entity; released
// where it may be built, a new entity of the same type is created there and entityWasBuilt()
// tells its id. The hidden entity then goes back to its resting place: initialEntityPosition,
// else the button's centre.
Item {
    id: button

    // The entity's QML file (either URL), or a type the entity manager knows.
    property url toCreateEntityTypeUrl
    property url toCreateEntityType
    property string toCreateEntityTypeString
    property var creationProperties: ({})
    property string variationType
    // A point in the container's coordinates, or undefined for the button's centre.
    property var initialEntityPosition
    property var createdEntity: null
    property var entityManagerItem: typeof entityManager !== "undefined" ? entityManager : null
    property Item itemForCreatedEntityPositioning: entityManagerItem
                                                   ? entityManagerItem.entityContainer : null

    signal pressed()
    signal released()
    signal clicked()
    signal entityPressed()
    signal entityReleased()
    signal entityWasBuilt(string builtEntityId)

    function __typeUrl() {
        var url = String(toCreateEntityTypeUrl)
        return url !== "" ? url : String(toCreateEntityType)
    }

    function __restPosition() {
        if (initialEntityPosition !== undefined && initialEntityPosition !== null)
            return initialEntityPosition
        var target = createdEntity && createdEntity.parent ? createdEntity.parent
                                                           : itemForCreatedEntityPositioning
        return target ? mapToItem(target, width / 2, height / 2) : Qt.point(width / 2, height / 2)
    }

    // Creates an entity of the button's type with the creation properties, the variation and
    // the extra properties; returns its id or undefined.
    function __create(extra) {
        var properties = {}
        for (var key in creationProperties)
            properties[key] = creationProperties[key]
        if (variationType !== "")
            properties.variationType = variationType
        for (key in extra)
            properties[key] = extra[key]
        if (__typeUrl() !== "")
            return entityManagerItem.createEntityFromUrlWithProperties(__typeUrl(), properties)
        if (toCreateEntityTypeString !== "") {
            properties.entityType = toCreateEntityTypeString
            return entityManagerItem.createEntityFromEntityTypeAndVariationType(properties)
        }
        console.error("ERROR: no toCreateEntityTypeUrl or toCreateEntityTypeString set for this entity")
        return undefined
    }

    function __createHiddenEntity() {
        if (createdEntity || !entityManagerItem || !entityManagerItem.initialized)
            return
        var position = __restPosition()
        var id = __create({ x: position.x, y: position.y, collidersActive: false,
                            visible: false, preventFromRemovalFromEntityManager: true })
        var entity = id !== undefined ? entityManagerItem.getEntityById(id) : null
        if (!entity)
            return
        entity.clickingAllowed = false
        entity.draggingAllowed = Qt.binding(function () { return button.visible })
        // The button's own touch area drives the entity's drag.
        entity.selectionMouseArea.enabled = false
        entity.entityDestroyed.connect(function () {
            // The button may be gone already: it removes its entity when it is destroyed.
            if (button && button.createdEntity === entity)
                button.createdEntity = null
        })
        createdEntity = entity
    }

    function __putBack() {
        if (!createdEntity)
            return
        createdEntity.visible = false
        var position = __restPosition()
        createdEntity.x = position.x
        createdEntity.y = position.y
    }

    Component.onCompleted: __createHiddenEntity()
    Component.onDestruction: {
        if (createdEntity && entityManagerItem) {
            createdEntity.preventFromRemovalFromEntityManager = false
            entityManagerItem.removeEntityById(createdEntity.entityId)
        }
    }

    Connections {
        target: button.entityManagerItem
        ignoreUnknownSignals: true
        function onInitializedChanged() { button.__createHiddenEntity() }
    }

    MouseArea {
        id: touchArea
        anchors.fill: parent

        function entityPoint(mouse) {
            return mapToItem(button.createdEntity.parent, mouse.x, mouse.y)
        }

        onPressed: {
            button.pressed()
            var entity = button.createdEntity
            if (!entity)
                return
            entity.visible = true
            entity.__touchPressed(entityPoint(mouse))
            button.entityPressed()
        }
        onPositionChanged: {
            if (button.createdEntity)
                button.createdEntity.__touchMoved(entityPoint(mouse))
        }
        onReleased: {
            button.released()
            var entity = button.createdEntity
            if (!entity)
                return
            var build = entity.__dragged && entity.__positionChanged && entity.allowedToBuild
            entity.__touchReleased()
            var position = Qt.point(entity.x, entity.y)
            button.__putBack()
            if (build) {
                var id = button.__create({ x: position.x, y: position.y })
                if (id !== undefined)
                    button.entityWasBuilt(id)
            }
            button.entityReleased()
        }
        onCanceled: {
            if (!button.createdEntity)
                return
            button.createdEntity.__touchCanceled()
            button.__putBack()
        }
        onClicked: button.clicked()
    }
}
