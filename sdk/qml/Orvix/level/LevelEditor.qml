import QtQuick 2.12
import "../gamenetwork"
import "../core/jsonvalues.js" as JsonValues
import "LevelUrls.js" as LevelUrls
import "LevelNetwork.js" as LevelNetwork

// Creates, saves, loads, removes and exports the levels of a game: the entities of the entity
// manager, the values of the property editor, meta data and the game's own data, kept in the
// local level stores. Through the game network it publishes levels, loads the levels of the
// community and downloads them into the "downloaded" location.
Item {
    id: levelEditor

    property var toStoreEntityTypes
    property var toRemoveEntityTypes

    property var currentLevelData: ({})
    property string currentLevelName
    property var currentLevelId
    readonly property string currentLevelNameString: currentLevelName !== "" ? currentLevelName
                                                                               : "UndefinedLevel"
    property string currentLevelStorageLocation

    readonly property string applicationQMLLevelsLocation: "applicationQML"
    readonly property string applicationJSONLevelsLocation: "applicationJSON"
    readonly property string authorGeneratedLevelsLocation: "authorGenerated"
    readonly property string userGeneratedLevelsLocation: "userGenerated"
    readonly property string downloadedLevelsLocation: "downloaded"

    // The codes of levelError and levelDownloadedError.
    readonly property int __exportFailedCode: 2
    readonly property int __noCurrentLevelCode: 3
    readonly property int __applicationLevelCode: 4
    readonly property int __loadFailedCode: 5
    readonly property int __storeFailedCode: 6

    readonly property alias applicationQMLLevels: applicationQMLStore.allLevels
    readonly property alias applicationJSONLevels: applicationJSONStore.allLevels
    readonly property alias authorGeneratedLevels: authorGeneratedStore.allLevels
    readonly property alias userGeneratedLevels: userGeneratedStore.allLevels
    readonly property alias downloadedLevels: downloadedStore.allLevels

    property string applicationJSONLevelsDirectory
    property var qmlLevelList: []
    property var levelBaseNameToUrlMap: ({})

    property var levelLoaderItem: typeof levelLoader !== "undefined" ? levelLoader : null
    property var itemEditorItem: typeof itemEditor !== "undefined" ? itemEditor : null
    property var entityManagerItem: typeof entityManager !== "undefined" ? entityManager : null
    property var gameNetworkItem: typeof gameNetwork !== "undefined" ? gameNetwork : null

    // The levels of the last community request, with page information
    // {page, perPage, totalCount, pageCount} (all -1 until loaded).
    property var communityLevels: []
    property var communityLevelsPageMetaData: LevelNetwork.pageInfo()
    property var userOrFriendsLevels: []
    property var userOrFriendsLevelsPageMetaData: LevelNetwork.pageInfo()
    property var userGeneratedLevelsPageMetaData: LevelNetwork.pageInfo()
    property var communityLevelFilters
    property var userOrFriendLevelsFilters
    property var userBestLevelStats: ({})

    // The current level's parts, as the level's QML base gets them too.
    readonly property LevelData levelData: LevelData {}

    signal levelError(var errorData)
    signal saveLevelFinished
    signal loadLevelFinished
    signal newLevelFinished(bool createEmptyLevel)
    signal loadAllLevelsFromStorageLocationFinished(string storageLocation, var allLevelsData)
    signal exportLevelAsFileFinished
    signal removeLevelFinished(string removedLevelName)
    signal levelDownloadedSuccessfully(var levelData)
    signal levelDownloadedError(var levelData, var errorData)
    signal levelPublished(var levelId)
    signal levelUnpublished(var levelId)
    signal levelPlayed(var levelId)
    signal levelRated(var levelId)

    LevelStorage {
        id: applicationQMLStore
        storageLocation: levelEditor.applicationQMLLevelsLocation
    }
    LevelStorage {
        id: applicationJSONStore
        storageLocation: levelEditor.applicationJSONLevelsLocation
    }
    LevelStorage {
        id: authorGeneratedStore
        storageLocation: levelEditor.authorGeneratedLevelsLocation
    }
    LevelStorage {
        id: userGeneratedStore
        storageLocation: levelEditor.userGeneratedLevelsLocation
        persistent: false
    }
    // The downloaded levels follow the user from device to device.
    WebStorage {
        id: downloadedWebStorage
        databaseName: levelEditor.downloadedLevelsLocation
        gameNetworkItem: levelEditor.gameNetworkItem
        onInitiallyInServerSyncOrErrorChanged: {
            if (initiallyInServerSyncOrError)
                downloadedStore.loadAllLevels()
        }
    }
    LevelStorage {
        id: downloadedStore
        storageLocation: levelEditor.downloadedLevelsLocation
        timeKey: "lastDownloadedTime"
        backend: downloadedWebStorage
        onAllLevelsChanged: levelEditor.__rebuildLevelsMap()
    }

    // Level ids asked for by this editor, waiting for the service's answer.
    property var __fetching: ({})
    property var __playing: ({})
    property var __unpublishing: ({})
    property var __lastCommunityRequest: null
    property var __downloadedLevelsMap: ({})

    Connections {
        target: levelEditor.gameNetworkItem
        ignoreUnknownSignals: true
        function onLevelLoaded(levelId) { levelEditor.__fetchedLevelArrived(levelId) }
        function onLevelPlayed(levelId) {
            if (levelEditor.__take(levelEditor.__playing, levelId))
                levelEditor.levelPlayed(levelId)
        }
        function onLevelDeleted(levelId) {
            if (levelEditor.__take(levelEditor.__unpublishing, levelId))
                levelEditor.levelUnpublished(levelId)
        }
        function onError(errorData) { levelEditor.__levelRequestFailed(errorData) }
    }

    onLevelError: console.log("LevelEditor: levelError:", JSON.stringify(errorData))

    // ---- creating, saving, loading

    function createNewLevel(newLevelProperties) {
        var properties = newLevelProperties || {}
        var meta = JsonValues.objectOrEmpty(JsonValues.copy(properties.levelMetaData))
        delete meta.levelId
        meta.storageLocation = authorGeneratedLevelsLocation
        __loadLevelBase(meta)
        var customData = JsonValues.objectOrEmpty(JsonValues.copy(properties.customData))
        __setCurrentLevel({ levelMetaData: meta, customData: customData,
                            entityData: {}, editableComponentData: {} })
        newLevelFinished(true)
    }

    function duplicateCurrentLevel(newLevelProperties) {
        var properties = newLevelProperties || {}
        var meta = JsonValues.objectOrEmpty(JsonValues.copy(properties.levelMetaData))
        delete meta.levelId
        // A copy of the scene under the given meta data, as a level of its own.
        var current = JsonValues.copy(currentLevelData.levelMetaData) || {}
        delete current.levelId
        delete current.creationTime
        delete current.publishedLevelId
        for (var key in meta)
            current[key] = meta[key]
        if (__saveScene(current, properties.customData, true))
            newLevelFinished(false)
    }

    function saveCurrentLevel(saveProperties) {
        var properties = saveProperties || {}
        var meta = JsonValues.objectOrEmpty(JsonValues.copy(properties.levelMetaData))
        var customData = JsonValues.copy(properties.customData)
        var base = levelLoaderItem ? levelLoaderItem.loadedLevel : null
        if (base && base.levelData) {
            base.levelAboutToBeSaved()
            if (base.levelData.customData) {
                customData = customData === undefined ? {} : customData
                __fillFrom(customData, base.levelData.customData, "customData")
            }
            __fillFrom(meta, base.levelData.levelMetaData, "levelMetaData")
        }
        var merged = JsonValues.objectOrEmpty(JsonValues.copy(currentLevelData.levelMetaData))
        for (var key in meta) {
            if (JSON.stringify(merged[key]) !== JSON.stringify(meta[key]))
                merged[key] = meta[key]
        }
        // Ids are per store: a level of another store becomes an author level of its own
        // rather than replacing the author level that has the same id.
        var fromOtherStore = currentLevelStorageLocation !== ""
                && currentLevelStorageLocation !== authorGeneratedLevelsLocation
        if (fromOtherStore)
            delete merged.creationTime
        if (__saveScene(merged, customData, fromOtherStore))
            saveLevelFinished()
    }

    function loadSingleLevel(levelMetaData) {
        var meta = levelMetaData || {}
        var location = meta.storageLocation || authorGeneratedLevelsLocation
        var store = __storeOf(location)
        if (!store)
            return __loadFailed("unsupported storageLocation " + location, meta)
        var level = store.getLevel(meta.levelId)
        var problem = __levelProblem(level, location !== applicationQMLLevelsLocation, location)
        if (problem !== "")
            return __loadFailed(problem, meta)

        var withEntities = location !== applicationQMLLevelsLocation
        __loadLevelBase(level.levelMetaData, withEntities)
        var failed = 0
        if (withEntities) {
            var entities = level.entityData || {}
            for (var id in entities) {
                // An entity that the kept level base declares is in the scene already.
                var present = entityManagerItem.getEntityById(id)
                if (present !== undefined && __declaredByLevelBase(present))
                    continue
                if (entityManagerItem.createEntityFromEntityTypeAndVariationType(
                            JsonValues.copy(entities[id])) === undefined) {
                    console.log("ERROR: LevelEditor: the entity", id, "of type",
                                entities[id].entityType,
                                "could not be created - add its type to the dynamicCreationEntityList of the EntityManager")
                    ++failed
                }
            }
            if (itemEditorItem)
                itemEditorItem.loadAllComponentsFromJSON(level.editableComponentData || {})
            else
                console.log("ERROR: LevelEditor: no itemEditor to load the editableComponentData into")
        }
        if (failed > 0) {
            // A later save would store the incomplete scene over the level.
            __setCurrentLevel(null)
            return __loadFailed(failed + " entities could not be created", meta)
        }
        __setCurrentLevel(level)
        loadLevelFinished()
    }

    function loadAllLevelsFromStorageLocation(storageLocation) {
        if (storageLocation === userGeneratedLevelsLocation && __lastCommunityRequest) {
            __sendCommunityRequest(__lastCommunityRequest, true)
            return
        }
        var store = __storeOf(storageLocation)
        if (!store) {
            console.log("ERROR: LevelEditorLogic: unsupported storageLocation in getStore:",
                        storageLocation)
            return
        }
        loadAllLevelsFromStorageLocationFinished(storageLocation, store.loadAllLevels())
    }

    function removeCurrentLevel() {
        if (currentLevelId === undefined || currentLevelId === null) {
            levelError({ code: __noCurrentLevelCode, requestType: "removeCurrentLevel",
                         requestParameters: "",
                         message: "RemoveCurrentLevel failed, because there is none active currently" })
            return
        }
        if (currentLevelStorageLocation === applicationJSONLevelsLocation
                || currentLevelStorageLocation === applicationQMLLevelsLocation) {
            levelError({ code: __applicationLevelCode, requestType: "removeCurrentLevel",
                         requestParameters: "",
                         message: "RemoveCurrentLevel failed, because the level is an application level and not a user-generated one" })
            return
        }
        var name = currentLevelName
        var store = __storeOf(currentLevelStorageLocation)
        if (store)
            store.removeLevel(currentLevelId)
        __setCurrentLevel(null)
        removeLevelFinished(name)
    }

    // Writes the current level as "<name>.json" into the default writable folder. The name
    // is a file name there, never a path: separators, "." and ".." and empty names are refused.
    function exportLevelAsFile(filename) {
        var name = filename === undefined || filename === null ? currentLevelNameString
                                                               : String(filename)
        var folder = fileUtils.defaultWritablePath()
        var written = __exportNameAccepted(name) && folder !== ""
                && fileUtils.writeFile(folder.replace(/\/*$/, "/") + name + ".json",
                                       JSON.stringify(__levelParts(currentLevelData)))
        if (!written) {
            levelError({ code: __exportFailedCode, requestType: "exportLevelAsFile",
                         requestParameters: "",
                         message: "Error at saving level as file with filename" + name })
            return
        }
        exportLevelAsFileFinished()
    }

    function clearAllLevels() {
        authorGeneratedStore.clearAllLevels()
        userGeneratedStore.clearAllLevels()
        if (currentLevelStorageLocation === authorGeneratedLevelsLocation
                || currentLevelStorageLocation === userGeneratedLevelsLocation)
            __setCurrentLevel(null)
    }

    function isCurrentLevelOfLocation(location) {
        return currentLevelStorageLocation === location
    }

    // ---- game network

    function isLevelDownloaded(levelId) {
        return __downloadedLevelsMap[String(levelId)] === true
    }

    // A level of the loaded community list is stored as downloaded at once; any other is
    // fetched from the service by its id.
    function downloadLevel(levelMetaData) {
        var meta = JsonValues.objectOrEmpty(levelMetaData)
        var level = __levelInList(userGeneratedStore, meta.levelId)
        if (!level) {
            console.log("ERROR: LevelEditor: level", meta.levelId,
                        "is not in the loaded community levels, it is fetched by its id")
            downloadLevelFromId(meta.levelId)
            return
        }
        var stored = downloadedStore.saveLevel(level)
        if (!stored) {
            levelDownloadedError(meta, { code: __storeFailedCode, requestType: "downloadLevel",
                                         message: "The level could not be stored" })
            return
        }
        if (__network("downloadLevel"))
            gameNetworkItem.downloadLevel(meta.levelId)
        levelDownloadedSuccessfully(stored.levelMetaData)
    }

    function downloadLevelFromId(levelId) {
        if (!__network("downloadLevelFromId"))
            return
        __fetching[String(levelId)] = true
        gameNetworkItem.getLevel(levelId)
        gameNetworkItem.downloadLevel(levelId)
    }

    function clearAllDownloadedLevels() {
        downloadedStore.clearAllLevels()
        if (currentLevelStorageLocation === downloadedLevelsLocation)
            __setCurrentLevel(null)
    }

    function publishLevel() {
        if (!__network("publishLevel"))
            return
        var level = JsonValues.copy(currentLevelData) || {}
        var location = currentLevelStorageLocation
        var authorLevelId = location === authorGeneratedLevelsLocation
                ? JsonValues.objectOrEmpty(level.levelMetaData).levelId : undefined
        gameNetworkItem.saveLevel(LevelNetwork.withAnswer(LevelNetwork.toRecord(level, location),
                                                          function (ok, data, response) {
            var id = ok && data ? data.id : undefined
            if (!ok)
                return console.log("ERROR: LevelEditor: publishing failed:", JSON.stringify(response))
            if (!id)
                return console.log("ERROR: LevelEditor: the service confirmed the level without an id")
            if (authorLevelId !== undefined)
                __setPublishedLevelId(authorLevelId, id)
            levelPublished(id)
        }))
    }

    function unpublishLevel(levelMetaData) {
        var meta = JsonValues.objectOrEmpty(levelMetaData !== undefined
                                            ? levelMetaData : currentLevelData.levelMetaData)
        if (!meta.publishedLevelId) {
            console.log("ERROR: LevelEditor: unpublishLevel: the level was not published")
            return
        }
        if (!__network("unpublishLevel"))
            return
        __unpublishing[String(meta.publishedLevelId)] = true
        gameNetworkItem.deleteLevel(meta.publishedLevelId)
        if (meta.levelId !== undefined)
            __setPublishedLevelId(meta.levelId, undefined)
    }

    function loadCommunityLevels(params) {
        communityLevelFilters = params
        __sendCommunityRequest({ kind: "community", params: JsonValues.copy(params) }, false)
    }

    function loadUserOrFriendsLevels(params) {
        userOrFriendLevelsFilters = params
        __sendCommunityRequest({ kind: "userOrFriends", params: JsonValues.copy(params) }, false)
    }

    function loadLastCommunityLevelRequest() {
        if (__lastCommunityRequest)
            __sendCommunityRequest(__lastCommunityRequest, false)
    }

    function loadBestLevelStats(params) {
        if (!__network("loadBestLevelStats"))
            return
        gameNetworkItem.getUserBestLevels(LevelNetwork.withAnswer(params, function (ok, data) {
            if (ok)
                userBestLevelStats = JsonValues.objectOrEmpty(data)
        }))
    }

    function playLevel(levelId) {
        if (!__network("playLevel"))
            return
        __playing[String(levelId)] = true
        gameNetworkItem.playLevel(levelId)
    }

    function rateLevel(params) {
        if (!__network("rateLevel"))
            return
        var levelId = JsonValues.objectOrEmpty(params).levelId
        gameNetworkItem.rateLevel(LevelNetwork.withAnswer(params, function (ok, data, response) {
            if (ok)
                levelRated(data && data.id !== undefined ? data.id : levelId)
            else
                console.log("ERROR: LevelEditor: rating failed:", JSON.stringify(response))
        }))
    }

    function __network(operation) {
        if (!gameNetworkItem)
            console.log("ERROR: LevelEditor:", operation, "needs a gameNetwork")
        return !!gameNetworkItem
    }

    function __take(pending, levelId) {
        var key = String(levelId)
        if (!pending[key])
            return false
        delete pending[key]
        return true
    }

    function __levelInList(store, levelId) {
        if (levelId === undefined || levelId === null)
            return null
        var list = store.allLevels
        for (var i = 0; i < list.length; ++i) {
            if (list[i] && String(list[i].levelId) === String(levelId))
                return store.getLevel(levelId)
        }
        return null
    }

    function __setPublishedLevelId(authorLevelId, publishedLevelId) {
        var level = authorGeneratedStore.getLevel(authorLevelId)
        if (!JsonValues.isObject(level) || !JsonValues.isObject(level.levelMetaData))
            return
        if (publishedLevelId === undefined)
            delete level.levelMetaData.publishedLevelId
        else
            level.levelMetaData.publishedLevelId = publishedLevelId
        var stored = authorGeneratedStore.saveLevel(level)
        if (stored && currentLevelStorageLocation === authorGeneratedLevelsLocation
                && String(currentLevelId) === String(authorLevelId))
            __setCurrentLevel(stored)
    }

    function __sendCommunityRequest(request, listing) {
        if (!__network(request.kind === "community" ? "loadCommunityLevels"
                                                    : "loadUserOrFriendsLevels"))
            return
        __lastCommunityRequest = request
        var params = LevelNetwork.withAnswer(request.params, function (ok, data, response) {
            if (!ok) {
                console.log("ERROR: LevelEditor: loading levels failed:", JSON.stringify(response))
                return
            }
            __communityLevelsArrived(request.kind, data, listing)
        })
        if (request.kind === "community")
            gameNetworkItem.getLevels(params)
        else
            gameNetworkItem.getUserLevels(params)
    }

    function __communityLevelsArrived(kind, data, listing) {
        var records = LevelNetwork.levelsOf(data)
        userGeneratedStore.clearAllLevels()
        for (var i = 0; i < records.length; ++i)
            userGeneratedStore.saveLevel(LevelNetwork.fromRecord(records[i]))
        var page = LevelNetwork.pageInfo(data)
        userGeneratedLevelsPageMetaData = page
        if (kind === "community") {
            communityLevels = userGeneratedStore.allLevels
            communityLevelsPageMetaData = page
        } else {
            userOrFriendsLevels = userGeneratedStore.allLevels
            userOrFriendsLevelsPageMetaData = page
        }
        if (listing)
            loadAllLevelsFromStorageLocationFinished(userGeneratedLevelsLocation,
                                                     userGeneratedStore.allLevels)
    }

    // A level asked for by id arrived: the facade's current level is its record.
    function __fetchedLevelArrived(levelId) {
        if (!__take(__fetching, levelId))
            return
        var level = LevelNetwork.fromRecord(gameNetworkItem.currentLevelDataVerbose)
        var stored = downloadedStore.saveLevel(level)
        if (stored)
            levelDownloadedSuccessfully(stored.levelMetaData)
        else
            levelDownloadedError(level.levelMetaData, { code: __storeFailedCode,
                                                        requestType: "downloadLevelFromId",
                                                        message: "The level could not be stored" })
    }

    function __levelRequestFailed(errorData) {
        var request = errorData ? errorData.serverRequest : undefined
        if (!request || request.action !== "get_level" || !__take(__fetching, request.level_id))
            return
        levelDownloadedError({ levelId: request.level_id }, errorData)
    }

    function __rebuildLevelsMap() {
        var map = {}
        var list = downloadedStore.allLevels
        for (var i = 0; i < list.length; ++i) {
            if (list[i])
                map[String(list[i].levelId)] = true
        }
        if (JSON.stringify(map) === JSON.stringify(__downloadedLevelsMap))
            return
        __downloadedLevelsMap = map
        downloadedStore.writeValues(["levelsMap"], [map])
    }

    // ---- helpers

    function __levelParts(level) {
        return { entityData: level.entityData || {},
                 editableComponentData: level.editableComponentData || {},
                 levelMetaData: level.levelMetaData || {},
                 customData: level.customData || {} }
    }

    function __storeOf(location) {
        switch (location) {
        case applicationQMLLevelsLocation: return applicationQMLStore
        case applicationJSONLevelsLocation: return applicationJSONStore
        case authorGeneratedLevelsLocation: return authorGeneratedStore
        case userGeneratedLevelsLocation: return userGeneratedStore
        case downloadedLevelsLocation: return downloadedStore
        }
        return null
    }

    // Copies the keys of source into target where target has none, warning of each collision.
    function __fillFrom(target, source, partName) {
        if (!JsonValues.isObject(source))
            return
        for (var key in source) {
            if (partName === "levelMetaData" && key === "levelId")
                continue
            if (target.hasOwnProperty(key))
                console.warn("WARNING: LevelEditor: the level base's", partName, "key", key,
                             "is already set by the save properties")
            else
                target[key] = JsonValues.copy(source[key])
        }
    }

    // What keeps the level from loading, or "" when nothing does.
    function __levelProblem(level, withEntities, location) {
        if (!JsonValues.isObject(level))
            return "the level is missing or is not a JSON object"
        var parts = ["entityData", "editableComponentData", "levelMetaData", "customData"]
        for (var i = 0; i < parts.length; ++i) {
            if (level[parts[i]] !== undefined && !JsonValues.isObject(level[parts[i]]))
                return "the level's " + parts[i] + " is not a JSON object"
        }
        if (!JsonValues.isObject(level.levelMetaData))
            return "the level has no levelMetaData"
        var url = __levelBaseUrlOf(level.levelMetaData)
        if (url !== "" && !LevelUrls.isLocal(url))
            return "the level base URL is neither a resource nor a local file: " + url
        // Levels from the game network only load the app's own QML.
        var fromNetwork = [location, level.levelMetaData.storageLocation].some(function (where) {
            return where === userGeneratedLevelsLocation || where === downloadedLevelsLocation
        })
        if (fromNetwork && level.levelMetaData.levelBaseUrl !== undefined
                && !LevelUrls.isAppResource(level.levelMetaData.levelBaseUrl))
            return "the level base URL of a level from the game network is not one of the app's files: "
                    + level.levelMetaData.levelBaseUrl
        if (!withEntities)
            return ""
        if (!entityManagerItem)
            return "there is no entityManager to create the entities"
        var entities = level.entityData || {}
        for (var id in entities) {
            var record = entities[id]
            if (!JsonValues.isObject(record) || typeof record.entityType !== "string")
                return "the entity " + id + " has no entityType"
            if (!entityManagerItem.knowsEntityType(record.entityType))
                return "the entity " + id + " names the unknown entityType " + record.entityType
        }
        return ""
    }

    function __loadFailed(message, meta) {
        console.log("ERROR: LevelEditor: the level was not loaded:", message)
        levelError({ code: __loadFailedCode, requestType: "loadSingleLevel",
                     requestParameters: JSON.stringify(meta),
                     message: "LoadSingleLevel failed, because " + message })
    }

    function __exportNameAccepted(name) {
        return name !== "" && name !== "." && name !== ".." && name.indexOf("/") < 0
                && name.indexOf("\\") < 0 && name.indexOf("\u0000") < 0
    }

    // Exports the scene's entities and editable values with the meta data and custom data
    // into the author store and makes the stored level current; false when it could not be
    // stored.
    function __saveScene(meta, customData, asNewLevel) {
        if (asNewLevel)
            delete meta.levelId
        if (!meta.levelName)
            meta.levelName = "DefaultLevelName"
        var level = {
            entityData: entityManagerItem ? entityManagerItem.storeEntitiesAsJson(toStoreEntityTypes)
                                          : {},
            editableComponentData: itemEditorItem ? itemEditorItem.saveAllComponentsToJSON() : {},
            levelMetaData: meta,
            customData: customData !== undefined
                        ? customData : (JsonValues.copy(currentLevelData.customData) || {})
        }
        var stored = authorGeneratedStore.saveLevel(level)
        if (!stored) {
            levelError({ code: __storeFailedCode, requestType: "saveCurrentLevel",
                         requestParameters: "",
                         message: "SaveCurrentLevel failed, because the level could not be stored" })
            return false
        }
        __setCurrentLevel(stored)
        return true
    }

    // The URL of the level's QML base: its levelBaseUrl, else the URL of its levelBaseName;
    // relative URLs are taken relative to the file that declares this editor.
    function __levelBaseUrlOf(meta) {
        var url = meta.levelBaseUrl
        if (!url && meta.levelBaseName) {
            var entry = levelBaseNameToUrlMap[meta.levelBaseName]
            if (entry && entry.url)
                url = entry.url
            else
                console.log("ERROR: LevelEditor: unknown levelBaseName", meta.levelBaseName)
        }
        if (!url)
            return ""
        url = String(url)
        if (/^[A-Za-z][A-Za-z0-9+.-]*:/.test(url) || url.indexOf("/") === 0)
            return url
        return fileUtils.getBasePath(levelEditor) + url
    }

    function __metaDataChanged(meta) {
        var current = JsonValues.objectOrEmpty(currentLevelData.levelMetaData)
        for (var key in meta) {
            if (JSON.stringify(meta[key]) !== JSON.stringify(current[key]))
                return true
        }
        return false
    }

    function __removeEntities() {
        if (!entityManagerItem)
            return
        if (toRemoveEntityTypes === undefined || toRemoveEntityTypes === null)
            entityManagerItem.removeAllEntities()
        else
            entityManagerItem.removeEntitiesByFilter(toRemoveEntityTypes)
    }

    // Whether the entity is one that the loaded level base declares.
    function __declaredByLevelBase(entity) {
        var base = levelLoaderItem ? levelLoaderItem.loadedLevel : null
        for (var item = entity ? entity.parent : null; base && item; item = item.parent) {
            if (item === base)
                return true
        }
        return false
    }

    // Removes the entities of toRemoveEntityTypes except those the loaded level base declares.
    function __removeEntitiesBesideLevelBase() {
        if (!entityManagerItem)
            return
        var types = toRemoveEntityTypes
        entityManagerItem.__removeEntitiesWhere(function (entity) {
            if (__declaredByLevelBase(entity))
                return false
            if (types === undefined || types === null)
                return true
            for (var i = 0; i < types.length; ++i) {
                if (entity.isOfType(types[i]))
                    return true
            }
            return false
        })
    }

    // Loads the level's QML base; the entities go unless the same base is reloaded with the
    // same meta data, which keeps the entities it declares. A level whose stored entities are
    // about to be created (clearScene) leaves no other entity of the removed types, also when
    // it is the current level: its entities are not made a second time.
    function __loadLevelBase(meta, clearScene) {
        var url = __levelBaseUrlOf(meta)
        var changed = __metaDataChanged(meta)
        if (url === "") {
            if (changed || clearScene)
                __removeEntities()
            return
        }
        if (!LevelUrls.isLocal(url)) {
            console.log("ERROR: LevelEditor: only resource and local level URLs are loaded, refused:",
                        url)
            return
        }
        if (!levelLoaderItem) {
            console.log("ERROR: LevelEditor: no levelLoader to load the level base", url)
            return
        }
        if (url !== String(levelLoaderItem.levelSource) || changed)
            __removeEntities()
        else if (clearScene)
            __removeEntitiesBesideLevelBase()
        levelLoaderItem.levelSource = url
    }

    function __setCurrentLevel(level) {
        var meta = level ? JsonValues.objectOrEmpty(level.levelMetaData) : {}
        currentLevelData = level ? level : {}
        currentLevelId = level ? meta.levelId : undefined
        currentLevelName = level && meta.levelName ? meta.levelName : ""
        currentLevelStorageLocation = level && meta.storageLocation ? meta.storageLocation : ""
        var parts = __levelParts(currentLevelData)
        var targets = [levelData]
        var base = levelLoaderItem ? levelLoaderItem.loadedLevel : null
        if (base && base.levelData)
            targets.push(base.levelData)
        for (var i = 0; i < targets.length; ++i) {
            targets[i].entityData = JsonValues.copy(parts.entityData)
            targets[i].editableComponentData = JsonValues.copy(parts.editableComponentData)
            targets[i].levelMetaData = JsonValues.copy(parts.levelMetaData)
            targets[i].customData = JsonValues.copy(parts.customData)
        }
        if (base && base.levelData)
            base.levelLoaded()
    }

    // The application stores are made anew at every start.
    function __fillApplicationStores() {
        applicationQMLStore.clearAllLevels()
        var list = qmlLevelList || []
        for (var i = 0; i < list.length; ++i) {
            var entry = JsonValues.copy(list[i])
            applicationQMLStore.saveLevel(JsonValues.isObject(entry.levelMetaData)
                                          ? entry : { levelMetaData: entry })
        }
        applicationJSONStore.clearAllLevels()
        if (applicationJSONLevelsDirectory === "")
            return
        var folder = applicationJSONLevelsDirectory.replace(/\/*$/, "/")
        var files = fileUtils.listFiles(folder, ["*.json"])
        for (var f = 0; f < files.length; ++f) {
            var level
            var problem = ""
            try {
                level = JSON.parse(fileUtils.readFile(folder + files[f]))
                problem = __levelProblem(level, false)
            } catch (e) {
                problem = "the file holds no JSON"
            }
            if (problem !== "") {
                console.log("ERROR: LevelEditor: the level file", files[f], "is skipped:", problem)
                levelError({ code: __loadFailedCode, requestType: "applicationJSONLevelsDirectory",
                             requestParameters: files[f],
                             message: "Reading the level file failed, because " + problem })
                continue
            }
            applicationJSONStore.saveLevel(level)
        }
    }

    Component.onCompleted: {
        if (!entityManagerItem)
            console.log("ERROR: LevelEditor: no entityManager, levels cannot create or store entities")
        __fillApplicationStores()
    }
}
