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
        return Registry.registry.createFromUrl(url, {})
    }
    function createEntityFromUrlWithProperties(url, properties) {
        return Registry.registry.createFromUrl(url, properties)
    }
    function createEntityFromComponent(component) {
        return Registry.registry.createFromComponent(component, {})
    }
    function createEntityFromComponentWithProperties(component, properties) {
        return Registry.registry.createFromComponent(component, properties)
    }
    function createEntityFromEntityTypeAndVariationType(properties) {
        return Registry.registry.createFromType(properties)
    }
    function createPooledEntitiesFromUrl(url, amount) {
        Registry.registry.createPooled(Registry.registry.createFromUrl, url, amount)
    }
    function createPooledEntitiesFromComponent(component, amount) {
        Registry.registry.createPooled(Registry.registry.createFromComponent, component, amount)
    }

    function addEntityIfNotRegistered(entity) {
        Registry.registry.addIfNotRegistered(entity)
    }
    function removeEntityIfDefinedInQmlFiles(entityId, entity) {
        Registry.registry.removeStatic(entityId, entity)
    }

    // Whether createEntityFromEntityTypeAndVariationType knows a component of the type.
    function knowsEntityType(type) {
        return Registry.registry.knowsType(type)
    }

    function getEntityById(id) {
        return Registry.registry.entityById(id)
    }
    function getLastAddedEntity() {
        return Registry.registry.lastAdded()
    }
    function getEntityArrayByType(type) {
        return Registry.registry.liveOfTypes([type])
    }
    function getPooledEntityArrayByType(type) {
        return Registry.registry.pooledOfType(type)
    }

    function removeEntityById(id) {
        Registry.registry.removeById(id)
    }
    function removeLastAddedEntity() {
        var last = Registry.registry.lastAdded()
        if (last)
            Registry.registry.removeById(last.entityId)
    }
    function removeEntitiesByFilter(types) {
        Registry.registry.removeWhere(function (entity) {
            for (var i = 0; i < types.length; ++i) {
                if (entity.isOfType(types[i]))
                    return true
            }
            return false
        }, false)
    }
    // Removes every live entity for which matches(entity) holds (the level editor's).
    function __removeEntitiesWhere(matches) {
        Registry.registry.removeWhere(matches, false)
    }
    function removeAllEntities() {
        Registry.registry.removeWhere(function () { return true }, true)
    }
    function removeAllPooledEntities() {
        Registry.registry.destroyPooled()
    }

    function storeEntitiesAsJson(types) {
        return Registry.registry.exportJson(types, [])
    }
    function storeEntitiesAsJsonWithProperties(types, propertyNames) {
        return Registry.registry.exportJson(types, propertyNames)
    }

    onPoolingEnabledChanged: {
        if (!poolingEnabled)
            Registry.registry.destroyPooled()
    }

    onEntityContainerChanged: {
        if (!__completed)
            return
        if (!Registry.registry.containerValid()) {
            console.debug("ERROR: EntityManager: no entityContainer specified in onEntityContainerChanged, so no pre-creation from dynamicCreationEntityList is possible!")
        } else if (!initialized) {
            Registry.registry.processStartUpList()
            initialized = true
        } else {
            console.debug("WARNING: EntityManager: changing the entityContainer is not advised, because once you remove the entityContainer the entities contained in there (also the pooled ones!) are removed because their parent is removed")
        }
    }

    onDynamicCreationEntityListChanged: {
        if (initialized)
            Registry.registry.startUpListChanged()
    }

    Component.onCompleted: {
        __completed = true
        if (Registry.registry.containerValid()) {
            Registry.registry.processStartUpList()
            initialized = true
        }
    }

    // The manager's note about its own tear-down: a game that ends or reloads logs nothing of
    // the SDK's own. QT_LOGGING_RULES="zento.entitymanager.debug=true" shows it.
    LoggingCategory { id: teardownLog; name: "zento.entitymanager"; defaultLogLevel: LoggingCategory.Warning }

    Component.onDestruction: {
        console.debug(teardownLog, "EntityManager: onDestruction: removing all dynamically created entities now...")
        Registry.registry.markManagerDestroyed()
        entityManagerDestroyed()
    }
}
