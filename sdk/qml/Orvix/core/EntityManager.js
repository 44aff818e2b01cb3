// The registry of one EntityManager: every manager instance has its own copy of this script.
// "entityManager" is the manager document's root.
//
// The whole registry lives in one closure: the script engine resolves a name declared at the top
// level of an imported script anew through the QML context on every use, which made the lookups of
// the registry's own state and helpers a large share of each creation; names of the closure are
// plain scope accesses. The manager calls it through "registry".

var registry = newRegistry()

function newRegistry() {
    var maximumPooledAmount = 100000

    // Live registered entities in registration order, and entity id -> entity.
    var entities = []
    var entitiesMap = newIdTable()
    // Entity type -> array of pooled entities.
    var pooledEntities = Object.create(null)
    // What was learned from the first entities created from each component:
    // {component, entityType, variationTypes, ownVariationType}; the variation that the component
    // gives its entities by itself is used when a creation names none.
    var componentRecords = []
    // Entity type -> {entityTypeComponent} and/or {variationTypeComponents: {variation -> component}}.
    var typeMap = Object.create(null)
    // URL text -> entity type, for components of pooled entity types.
    var urlTypes = Object.create(null)
    // URL text -> the component loaded from it, so that each URL is one component.
    var urlComponents = Object.create(null)

    var undefinedEntityType = "UNDEFINED_ENTITY_TYPE"

    // The entries of dynamicCreationEntityList processed so far, in their order.
    var listedEntries = []
    // Whether the entries of the list are being processed: what they make is not the code's.
    var listing = false
    // The URL texts that code made entities from itself (the components it did are marked in
    // their records): what it taught the manager stays when an entry of the list that taught
    // the same is taken out.
    var urlsMadeByCode = Object.create(null)

    // Entities removed while their creation ran (in their own Component.onCompleted, say): the
    // engine destroys an object only once its creation has returned.
    var removedWhileMade = []

    // ---- id -> entity table
    // A hash table of its own: the script engine rebuilds an object's whole layout for each
    // property deleted from it, so an object keyed by ids would make every removal cost as much as
    // all live entities together.

    function newIdTable() {
        return { buckets: new Array(64), size: 0 }
    }

    // Hashes the length and at most the first and last 32 characters: a lookup of a huge id
    // (a mistake, such as a whole file's text) costs no more than that of a short one, and the
    // bucket still compares whole ids.
    function idHash(id) {
        var hash = id.length
        var head = Math.min(id.length, 32)
        for (var i = 0; i < head; ++i)
            hash = (hash * 31 + id.charCodeAt(i)) | 0
        for (var j = Math.max(head, id.length - 32); j < id.length; ++j)
            hash = (hash * 31 + id.charCodeAt(j)) | 0
        return hash
    }

    // The bucket of the id: [id, entity, id, entity, ...]; created on demand.
    function idBucket(table, id, create) {
        var index = idHash(id) & (table.buckets.length - 1)
        var bucket = table.buckets[index]
        if (!bucket && create)
            bucket = table.buckets[index] = []
        return bucket
    }

    function idLookup(table, id) {
        var bucket = idBucket(table, id, false)
        if (bucket) {
            for (var i = 0; i < bucket.length; i += 2) {
                if (bucket[i] === id)
                    return bucket[i + 1]
            }
        }
        return undefined
    }

    function idInsert(table, id, entity) {
        var bucket = idBucket(table, id, true)
        for (var i = 0; i < bucket.length; i += 2) {
            if (bucket[i] === id) {
                bucket[i + 1] = entity
                return
            }
        }
        bucket.push(id, entity)
        if (++table.size > table.buckets.length * 2) {
            var old = table.buckets
            table.buckets = new Array(old.length * 4)
            table.size = 0
            for (var b = 0; b < old.length; ++b) {
                var entries = old[b]
                for (var e = 0; entries && e < entries.length; e += 2)
                    idInsert(table, entries[e], entries[e + 1])
            }
        }
    }

    function idRemove(table, id) {
        var bucket = idBucket(table, id, false)
        for (var i = 0; bucket && i < bucket.length; i += 2) {
            if (bucket[i] === id) {
                bucket.splice(i, 2)
                --table.size
                return
            }
        }
    }

    function containerValid() {
        var container = entityManager.entityContainer
        return container !== undefined && container !== null && !!container.parent
    }

    function processEntry(entry, index) {
        if (typeof entry === "string")
            createPooled(createFromUrl, entry, 1)
        else if (entry && typeof entry.createObject === "function")
            createPooled(createFromComponent, entry, 1)
        else
            console.debug("ERROR: EntityManager: unknown type of dynamicCreationEntityList entry with index",
                          index, ", type is:", typeof entry)
    }

    function processEntries(list, indexes) {
        listing = true
        try {
            for (var i = 0; i < indexes.length; ++i)
                processEntry(list[indexes[i]], indexes[i])
        } finally {
            listing = false
        }
    }

    function currentList() {
        var list = entityManager.dynamicCreationEntityList || []
        // A text is no list of entries: its characters are not taken for files.
        if (typeof list === "string") {
            console.debug("ERROR: EntityManager: dynamicCreationEntityList must be a list of urls or components, not a text")
            return []
        }
        var copy = []
        for (var i = 0; i < list.length; ++i)
            copy.push(list[i])
        return copy
    }

    function processStartUpList() {
        var list = currentList()
        listedEntries = list
        processEntries(list, list.map(function (entry, index) { return index }))
    }

    // The list edited once the manager was initialised (a save of the file that gives it): the
    // entries it gains are processed as at the start, and the types that only an entry it lost
    // taught the manager are forgotten, with their pooled entities, as a start with the edited
    // list would not know them.
    function startUpListChanged() {
        var list = currentList()
        var left = listedEntries.slice()
        var added = []
        for (var i = 0; i < list.length; ++i) {
            var at = left.indexOf(list[i])
            if (at >= 0)
                left.splice(at, 1)
            else
                added.push(i)
        }
        listedEntries = list
        for (var j = 0; j < left.length; ++j) {
            if (list.indexOf(left[j]) < 0)
                forgetEntry(left[j])
        }
        processEntries(list, added)
    }

    function forgetEntry(entry) {
        var isUrl = typeof entry === "string"
        var component = isUrl ? urlComponents[entry] : entry
        var record = component ? recordOf(component) : null
        if (!record || record.byCode || (isUrl && urlsMadeByCode[entry]))
            return
        componentRecords.splice(componentRecords.indexOf(record), 1)
        if (isUrl)
            delete urlComponents[entry]
        if (component.url)
            delete urlTypes[String(component.url)]
        var type = record.entityType
        var known = typeMap[type]
        if (!known)
            return
        if (known.entityTypeComponent === component)
            delete known.entityTypeComponent
        var variations = known.variationTypeComponents
        if (variations) {
            for (var name in variations) {
                if (variations[name] === component)
                    delete variations[name]
            }
            if (Object.keys(variations).length === 0)
                delete known.variationTypeComponents
        }
        if (Object.keys(known).length > 0)
            return
        delete typeMap[type]
        var pool = pooledEntities[type] || []
        delete pooledEntities[type]
        for (var p = 0; p < pool.length; ++p)
            pool[p].destroy()
    }

    // ---- ids and registration

    // The id, with "_" appended until no live entity has it. An id the caller chose that another
    // entity has already is the caller's mistake and is warned about (given); a generated one,
    // from the live count that a removal lowers, is not.
    function freeId(id, given) {
        while (idLookup(entitiesMap, id) !== undefined) {
            if (given)
                console.debug("WARNING: EntityManager: an entity wants to be created which id is already assigned to another entity - following entityId:",
                              id)
            id += "_"
        }
        return id
    }

    function generatedId(entityType, variationType) {
        var base = variationType ? entityType + "_" + variationType + "_" : entityType + "_"
        return freeId(base + entities.length, false)
    }

    function register(entity, id) {
        idInsert(entitiesMap, id, entity)
        entities.push(entity)
    }

    function addIfNotRegistered(entity) {
        if (entity.entityId !== "" && idLookup(entitiesMap, entity.entityId) !== undefined)
            return
        if (entity.entityId === "")
            entity.entityId = generatedId(entity.entityType, entity.variationType)
        register(entity, entity.entityId)
    }

    function removeStatic(entityId, entity) {
        if (idLookup(entitiesMap, entityId) !== entity)
            return
        idRemove(entitiesMap, entityId)
        var index = entities.indexOf(entity)
        if (index < 0) {
            console.debug("WARNING: EntityManager: static entity to remove could not be found with id:",
                          entityId)
            return
        }
        entities.splice(index, 1)
    }

    // ---- what is learned from components

    function recordOf(component) {
        for (var i = 0; i < componentRecords.length; ++i) {
            if (componentRecords[i].component === component)
                return componentRecords[i]
        }
        return null
    }

    // variationGiven: the caller gave the variation, rather than the component itself.
    function learn(component, entity, variationGiven) {
        var record = recordOf(component)
        if (!record) {
            record = { component: component, entityType: "", variationTypes: [],
                       ownVariationType: "", byCode: false }
            componentRecords.push(record)
        }
        var type = entity.entityType
        var variation = entity.variationType
        var typeIsNew = record.entityType === ""
        var variationIsNew = variation !== "" && record.variationTypes.indexOf(variation) < 0
        if (typeIsNew)
            record.entityType = type
        if (!variationGiven && record.ownVariationType === "")
            record.ownVariationType = variation
        if (variationIsNew)
            record.variationTypes.push(variation)
        if (typeIsNew || variationIsNew) {
            var entry = typeMap[type] || (typeMap[type] = {})
            if (variation !== "") {
                var variations = entry.variationTypeComponents
                        || (entry.variationTypeComponents = {})
                variations[variation] = component
            } else {
                entry.entityTypeComponent = component
            }
        }
        if (entityManager.poolingEnabled && entity.poolingEnabled && component.url
                && String(component.url) !== "")
            urlTypes[String(component.url)] = type
        return record
    }

    // ---- creation

    function makeGivenIdUnique(properties) {
        if (properties.entityId !== undefined && properties.entityId !== "")
            properties.entityId = freeId(String(properties.entityId), true)
    }

    // The first pooled entity that fits the properties, taken out of the pool; null when none.
    function takeFromPool(properties) {
        var type = properties.entityType
        if (!entityManager.poolingEnabled || !type)
            return null
        var pool = pooledEntities[type]
        if (!pool || pool.length === 0)
            return null
        // The pool is filed by entity type: without a variation its first entity fits.
        if (!properties.variationType)
            return pool.shift()
        var sought = properties.variationType
        for (var i = 0; i < pool.length; ++i) {
            if (pool[i].isOfType(sought))
                return i === 0 ? pool.shift() : pool.splice(i, 1)[0]
        }
        return null
    }

    function reuse(entity, properties) {
        var id = properties.entityId !== undefined && properties.entityId !== ""
                ? properties.entityId
                : generatedId(properties.entityType || entity.entityType,
                              properties.variationType !== undefined ? properties.variationType
                                                                     : entity.variationType)
        entity.entityId = id
        register(entity, id)
        // Object.keys rather than for-in: the engine's for-in costs more than the whole rest here.
        var names = Object.keys(properties)
        for (var i = 0; i < names.length; ++i) {
            var name = names[i]
            if (name !== "entityId" && entity[name] !== properties[name])
                entity[name] = properties[name]
        }
        // Inside the live tools these are the values the entity was made with, as a new one's.
        if (typeof orvixQmlLifeContextProperty !== "undefined" && orvixQmlLifeContextProperty
                && orvixQmlLifeContextProperty.madeAgain)
            orvixQmlLifeContextProperty.madeAgain(entity, properties)
        entity.usedFromPool()
        entity.visible = true
        entity.entityCreated()
        return id
    }

    // Whether the properties for a new entity are an object (or none): they are copied key by
    // key, which for a string is a key per character.
    function propertiesValid(properties) {
        if (!properties || (typeof properties === "object" && !Array.isArray(properties)))
            return true
        console.warn("EntityManager: the properties of a new entity must be an object, not "
                     + (Array.isArray(properties) ? "an array" : typeof properties)
                     + "; no entity is created")
        return false
    }

    function createFromComponent(component, properties) {
        return makeFromComponent(component, properties, !listing)
    }

    // byCode: the code names the component itself, rather than by a URL, a type or the list.
    function makeFromComponent(component, properties, byCode) {
        if (!propertiesValid(properties))
            return undefined
        if (!properties)
            properties = {}
        if (!containerValid()) {
            console.debug("ERROR: EntityManger: no valid enitityContainer defined, cannot create this entity! either the entityContainer is not a QML item and has no parent, or it was not set at all - entityContainer:",
                          entityManager.entityContainer, ", to create component:", component,
                          ", with properties:", JSON.stringify(properties))
            return undefined
        }
        makeGivenIdUnique(properties)
        var record = recordOf(component)
        var variationGiven = !!properties.variationType
        if (!properties.entityType && record && record.entityType !== "")
            properties.entityType = record.entityType
        if (!variationGiven && record && record.ownVariationType !== "")
            properties.variationType = record.ownVariationType

        if (byCode && record)
            record.byCode = true
        var pooled = takeFromPool(properties)
        if (pooled)
            return reuse(pooled, properties)

        var initial = { __entityManager: entityManager, __beingMade: true }
        var names = Object.keys(properties)
        for (var i = 0; i < names.length; ++i)
            initial[names[i]] = properties[names[i]]
        var entity = component.createObject(entityManager.entityContainer, initial)
        if (!entity) {
            console.debug("ERROR: EntityManager: the entity could not be created from component:",
                          component, ", errorString:", component.errorString())
            return undefined
        }
        entity.__beingMade = false
        var learned = learn(component, entity, variationGiven)
        if (byCode)
            learned.byCode = true
        var id = entity.entityId
        var removed = removedWhileMade.indexOf(entity)
        if (removed >= 0) {
            removedWhileMade.splice(removed, 1)
            entity.destroy()
        }
        return id
    }

    function createFromUrl(url, properties) {
        if (!propertiesValid(properties))
            return undefined
        if (!properties)
            properties = {}
        var key = String(url)
        if (!listing)
            urlsMadeByCode[key] = true
        if (urlTypes[key] !== undefined) {
            properties.entityType = urlTypes[key]
            makeGivenIdUnique(properties)
            var pooled = takeFromPool(properties)
            if (pooled)
                return reuse(pooled, properties)
        }
        var component = urlComponents[key]
        if (!component) {
            component = Qt.createComponent(url)
            if (component.status !== Component.Ready) {
                console.debug("ERROR: failed to create sprite from url:", url, ", component.status:",
                              component.status, ", errorString:", component.errorString())
                return undefined
            }
            urlComponents[key] = component
        }
        return makeFromComponent(component, properties)
    }

    function createFromType(properties) {
        if (!properties || !properties.entityType) {
            console.debug("ERROR: EntityManager: no entityType value is contained in the properties of createEntityWithProperties() - you need to define an entityType so it is known which entity should be created")
            return undefined
        }
        var type = properties.entityType
        var variation = properties.variationType
        var entry = typeMap[type]
        if (!entry) {
            console.debug("ERROR: EntityManager: no entry found for entityType", type,
                          ", even though a variationType was given - not created this entity before by adding it to EntityManager::dynamicCreationEntityList?")
            return undefined
        }
        var component
        if (variation) {
            var variations = entry.variationTypeComponents
            if (variations) {
                component = variations[variation]
                if (!component) {
                    for (var name in variations) {
                        component = variations[name]
                        break
                    }
                }
            } else {
                component = entry.entityTypeComponent
            }
        } else {
            component = entry.entityTypeComponent
        }
        if (!component) {
            if (variation)
                console.debug("ERROR: an entity of type", type, "and variationType", variation,
                              "wants to be created, but it has never been created with createEntityFromUrl() or createEntityFromComponent() before! make sure to call one of these functions before!")
            else
                console.debug("ERROR: an entity of type", type,
                              "wants to be created, but it has never been created with createEntityFromUrl() or createEntityFromComponent() before! make sure to call one of these functions before!")
            return undefined
        }
        return makeFromComponent(component, properties)
    }

    // Creates amount invisible entities with create(source, properties), then removes them, so
    // that they go to the pool where pooling applies. An amount above maximumPooledAmount is a
    // mistake (an Infinity or a garbage number), not a pool, and would hold the GUI thread for
    // good.
    function createPooled(create, source, amount) {
        if (typeof amount !== "number" || !isFinite(amount) || amount < 0
                || amount > maximumPooledAmount) {
            console.warn("EntityManager: cannot pool", String(amount).substring(0, 40),
                         "entities: the amount must be a number from 0 to", maximumPooledAmount)
            return
        }
        var ids = []
        for (var i = 0; i < amount; ++i) {
            var id = create(source, { visible: false })
            if (id === undefined)
                break // what cannot be created once cannot be created again
            ids.push(id)
        }
        for (var j = 0; j < ids.length; ++j)
            removeById(ids[j])
    }

    // ---- lookup

    function knowsType(type) {
        return typeof type === "string" && typeMap[type] !== undefined
    }

    function entityById(id) {
        return idLookup(entitiesMap, String(id))
    }

    function lastAdded() {
        return entities.length > 0 ? entities[entities.length - 1] : undefined
    }

    function matchesAny(entity, types) {
        for (var i = 0; i < types.length; ++i) {
            if (entity.isOfType(types[i]))
                return true
        }
        return false
    }

    function liveOfTypes(types) {
        return entities.filter(function (entity) { return matchesAny(entity, types) })
    }

    function pooledOfType(type) {
        var pool = pooledEntities[type]
        return pool ? pool.slice() : []
    }

    // ---- removal

    function pools(entity) {
        return entityManager.poolingEnabled && entity.poolingEnabled
    }

    // Hides the entity and files it in the pool, or destroys it; it is already unregistered.
    function release(entity) {
        if (pools(entity)) {
            entity.entityDestroyed()
            entity.visible = false
            entity.movedToPool()
            var pool = pooledEntities[entity.entityType]
                    || (pooledEntities[entity.entityType] = [])
            pool.push(entity)
        } else {
            // Unregistered already: its destruction need not call back.
            entity.__entityManager = null
            if (entity.__beingMade) {
                // Destroyed as soon as its creation returns; out of sight until then.
                entity.visible = false
                removedWhileMade.push(entity)
            } else {
                entity.destroy()
            }
        }
    }

    function removeById(id) {
        var entity = idLookup(entitiesMap, String(id))
        var index = entity ? entities.indexOf(entity) : -1
        if (index < 0) {
            console.debug("WARNING: EntityManager: entity to remove could not be found with id:", id)
            return
        }
        if (entity.preventFromRemovalFromEntityManager)
            return
        if (index === 0)
            entities.shift()
        else
            entities.splice(index, 1)
        idRemove(entitiesMap, String(id))
        release(entity)
    }

    // Removes every live entity for which matches(entity) holds, in one pass over the list.
    function removeWhere(matches, logEach) {
        var kept = []
        var removed = []
        for (var i = 0; i < entities.length; ++i) {
            var entity = entities[i]
            if (logEach)
                console.debug("to remove entityId:", entity.entityId)
            if (matches(entity) && !entity.preventFromRemovalFromEntityManager)
                removed.push(entity)
            else
                kept.push(entity)
        }
        if (removed.length === 0)
            return
        entities = kept
        // Rebuilt rather than emptied entry by entry when most entries go.
        if (removed.length > kept.length) {
            var table = newIdTable()
            for (var k = 0; k < kept.length; ++k) {
                if (idLookup(entitiesMap, kept[k].entityId) === kept[k])
                    idInsert(table, kept[k].entityId, kept[k])
            }
            entitiesMap = table
        } else {
            for (var r = 0; r < removed.length; ++r) {
                if (idLookup(entitiesMap, removed[r].entityId) === removed[r])
                    idRemove(entitiesMap, removed[r].entityId)
            }
        }
        for (var e = 0; e < removed.length; ++e)
            release(removed[e])
    }

    function destroyPooled() {
        var all = pooledEntities
        pooledEntities = Object.create(null)
        for (var type in all) {
            var pool = all[type]
            for (var i = 0; i < pool.length; ++i)
                pool[i].destroy()
        }
    }

    // Every entity the manager knows stops calling it: the manager is going away.
    function markManagerDestroyed() {
        for (var i = 0; i < entities.length; ++i)
            entities[i].__entityManagerDestroyed = true
        for (var type in pooledEntities) {
            var pool = pooledEntities[type]
            for (var j = 0; j < pool.length; ++j)
                pool[j].__entityManagerDestroyed = true
        }
    }

    // ---- JSON export

    function exportJson(types, propertyNames) {
        var selected = types === undefined || types === null ? entities : liveOfTypes(types)
        var result = {}
        for (var i = 0; i < selected.length; ++i) {
            var entity = selected[i]
            if (!entity.visible || entity.preventFromRemovalFromEntityManager)
                continue
            var record = {
                entityId: entity.entityId,
                entityType: entity.entityType,
                variationType: entity.variationType,
                x: entity.x,
                y: entity.y,
                rotation: entity.rotation
            }
            var own = entity.toStoreProperties || []
            for (var j = 0; j < own.length; ++j) {
                var value = entity[own[j]]
                if (!value)
                    console.debug("WARNING: EntityManager: the entity does not have the property defined in toStoreProperties:",
                                  own[j])
                record[own[j]] = value
            }
            var names = propertyNames || []
            for (var k = 0; k < names.length; ++k) {
                if (entity[names[k]])
                    record[names[k]] = entity[names[k]]
            }
            result[entity.entityId] = record
        }
        return result
    }

    return {
        addIfNotRegistered: addIfNotRegistered,
        containerValid: containerValid,
        createFromComponent: createFromComponent,
        createFromType: createFromType,
        createFromUrl: createFromUrl,
        createPooled: createPooled,
        destroyPooled: destroyPooled,
        entityById: entityById,
        exportJson: exportJson,
        knowsType: knowsType,
        lastAdded: lastAdded,
        liveOfTypes: liveOfTypes,
        markManagerDestroyed: markManagerDestroyed,
        pooledOfType: pooledOfType,
        processStartUpList: processStartUpList,
        startUpListChanged: startUpListChanged,
        removeById: removeById,
        removeStatic: removeStatic,
        removeWhere: removeWhere
    }
}
