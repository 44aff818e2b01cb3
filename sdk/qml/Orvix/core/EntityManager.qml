import QtQuick 2.12
import "EntityManager.js" as Registry

// Creates, finds, pools, removes and exports the game's entities. Give it the id
// "entityManager" in the game's root file: entities find it through that name.
Item {
    id: entityManager

    property var entityContainer
    property bool poolingEnabled: false
    property var dynamicCreationEntityList: []
    property bool initialized: false

    property bool __completed: false

    signal entityManagerDestroyed

    function createEntityFromUrl(url) {
        return Registry.createFromUrl(url, {})
    }
    function createEntityFromUrlWithProperties(url, properties) {
        return Registry.createFromUrl(url, properties)
    }
    function createEntityFromComponent(component) {
        return Registry.createFromComponent(component, {})
    }
    function createEntityFromComponentWithProperties(component, properties) {
        return Registry.createFromComponent(component, properties)
    }
    function createEntityFromEntityTypeAndVariationType(properties) {
        return Registry.createFromType(properties)
    }
    function createPooledEntitiesFromUrl(url, amount) {
        Registry.createPooled(Registry.createFromUrl, url, amount)
    }
    function createPooledEntitiesFromComponent(component, amount) {
        Registry.createPooled(Registry.createFromComponent, component, amount)
    }

    function addEntityIfNotRegistered(entity) {
        Registry.addIfNotRegistered(entity)
    }
    function removeEntityIfDefinedInQmlFiles(entityId, entity) {
        Registry.removeStatic(entityId, entity)
    }

    function getEntityById(id) {
        return Registry.entityById(id)
    }
    function getLastAddedEntity() {
        return Registry.lastAdded()
    }
    function getEntityArrayByType(type) {
        return Registry.liveOfTypes([type])
    }
    function getPooledEntityArrayByType(type) {
        return Registry.pooledOfType(type)
    }

    function removeEntityById(id) {
        Registry.removeById(id)
    }
    function removeLastAddedEntity() {
        var last = Registry.lastAdded()
        if (last)
            Registry.removeById(last.entityId)
    }
    function removeEntitiesByFilter(types) {
        Registry.removeWhere(function (entity) {
            for (var i = 0; i < types.length; ++i) {
                if (entity.isOfType(types[i]))
                    return true
            }
            return false
        }, false)
    }
    function removeAllEntities() {
        Registry.removeWhere(function () { return true }, true)
    }
    function removeAllPooledEntities() {
        Registry.destroyPooled()
    }

    function storeEntitiesAsJson(types) {
        return Registry.exportJson(types, [])
    }
    function storeEntitiesAsJsonWithProperties(types, propertyNames) {
        return Registry.exportJson(types, propertyNames)
    }

    onPoolingEnabledChanged: {
        if (!poolingEnabled)
            Registry.destroyPooled()
    }

    onEntityContainerChanged: {
        if (!__completed)
            return
        if (!Registry.containerValid()) {
            console.debug("ERROR: EntityManager: no entityContainer specified in onEntityContainerChanged, so no pre-creation from dynamicCreationEntityList is possible!")
        } else if (!initialized) {
            Registry.processStartUpList()
            initialized = true
        } else {
            console.debug("WARNING: EntityManager: changing the entityContainer is not advised, because once you remove the entityContainer the entities contained in there (also the pooled ones!) are removed because their parent is removed")
        }
    }

    Component.onCompleted: {
        __completed = true
        if (Registry.containerValid()) {
            Registry.processStartUpList()
            initialized = true
        }
    }

    Component.onDestruction: {
        console.debug("EntityManager: onDestruction: removing all dynamically created entities now...")
        Registry.markManagerDestroyed()
        entityManagerDestroyed()
    }
}
