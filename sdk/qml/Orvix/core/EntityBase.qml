import QtQuick 2.12

// A game object: an item with an id, a type and a variation, registered in the game's
// EntityManager (found through the name "entityManager" in scope). Entities declared in QML
// files register themselves when they complete.
Item {
    id: entity

    property string entityId: ""
    property string entityType: "UNDEFINED_ENTITY_TYPE"
    property string variationType: ""
    property bool collidersActive: visible
    property bool preventFromRemovalFromEntityManager: false
    property var toStoreProperties: []
    property bool poolingEnabled: false

    // Set by the manager when it announces its own destruction: it is not called any more then.
    property bool __entityManagerDestroyed: false
    // The manager this entity is registered with.
    property var __entityManager: null
    // True while the manager's creation of this entity runs.
    property bool __beingMade: false

    signal entityCreated
    signal entityDestroyed
    signal movedToPool
    signal usedFromPool

    objectName: entityId
    transformOrigin: Item.TopLeft

    function getComponent(objectName) {
        for (var i = 0; i < children.length; ++i) {
            if (children[i].objectName === objectName)
                return children[i]
        }
        return undefined
    }

    function isOfType(type) {
        return type === entityType || type === variationType
    }

    function removeEntity() {
        if (__entityManager)
            __entityManager.removeEntityById(entityId)
    }

    Component.onCompleted: {
        if (entityType === "UNDEFINED_ENTITY_TYPE")
            console.debug("WARNING: EntityBase: you did not set an entityType for the entity",
                          entity, " with entityId", entityId,
                          " - to be able to distinguish your entities set the entityType!")
        // A manager that creates the entity hands itself over; a declared entity uses the one
        // in scope. A game without a manager (one that never creates, finds or removes entities
        // through it) uses entities as plain items.
        if (!__entityManager && typeof entityManager !== "undefined")
            __entityManager = entityManager
        if (__entityManager)
            __entityManager.addEntityIfNotRegistered(entity)
        entityCreated()
    }

    Component.onDestruction: {
        entityDestroyed()
        if (!__entityManagerDestroyed && __entityManager)
            __entityManager.removeEntityIfDefinedInQmlFiles(entityId, entity)
    }
}
