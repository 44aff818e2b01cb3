import QtQuick 2.12
import "../core"
import "../core/jsonvalues.js" as JsonValues

// One location's levels: the list of their meta data under "levels" and each level's data
// under its id, in the Storage named after the location, in a given key/value store such as a
// WebStorage (`backend`), or in memory only.
Item {
    id: levelStorage

    property string storageLocation
    property bool persistent: true
    // A store with getValue(key), setValue(key, value) and clearValue(key) used instead of the
    // local Storage.
    property var backend: null
    // The meta data key that gets the time of each save.
    property string timeKey: "lastModificationTime"
    property var allLevels: []
    property var currentActiveLevel: null

    // Level ids are drawn from 1 to this number.
    readonly property int __maximumLevelId: 10001
    property var __memory: ({})

    Storage {
        id: storage
        databaseName: levelStorage.storageLocation
    }

    function __read(key) {
        if (!persistent)
            return __memory.hasOwnProperty(key) ? JsonValues.copy(__memory[key]) : undefined
        if (backend)
            return JsonValues.copy(backend.getValue(key))
        return storage.__getValues([key])[0]
    }

    // Stores values[i] under keys[i], beside the levels; false when they could not be stored.
    function writeValues(keys, values) {
        if (persistent && backend) {
            for (var k = 0; k < keys.length; ++k)
                backend.setValue(keys[k], values[k])
            return true
        }
        if (persistent)
            return storage.__setValues(keys, values) === 1
        for (var i = 0; i < keys.length; ++i)
            __memory[keys[i]] = JsonValues.copy(values[i])
        return true
    }

    function __clear(key) {
        if (persistent && backend)
            backend.clearValue(key)
        else if (persistent)
            storage.clearValue(key)
        else
            delete __memory[key]
    }

    function __indexOf(list, levelId) {
        if (levelId === undefined || levelId === null)
            return -1
        for (var i = 0; i < list.length; ++i) {
            if (list[i] && String(list[i].levelId) === String(levelId))
                return i
        }
        return -1
    }

    // A random id that no level of the list has, drawn among the free ones so that a nearly
    // full id space still ends at once; undefined when none is free.
    function __newLevelId(list) {
        var taken = {}
        for (var i = 0; i < list.length; ++i) {
            if (list[i])
                taken[String(list[i].levelId)] = true
        }
        var free = []
        for (var id = 1; id <= __maximumLevelId; ++id) {
            if (!taken[String(id)])
                free.push(id)
        }
        return free.length > 0 ? free[Math.floor(Math.random() * free.length)] : undefined
    }

    function loadAllLevels() {
        var list = __read("levels")
        allLevels = Array.isArray(list) ? list : []
        return allLevels
    }

    // Stores the level and returns the stored copy, or null when it cannot be stored.
    function saveLevel(levelData) {
        var level = JsonValues.copy(levelData)
        var meta = JsonValues.objectOrEmpty(level.levelMetaData)
        level.levelMetaData = meta
        var now = new Date().toUTCString()
        meta[timeKey] = now
        meta.storageLocation = storageLocation

        var list = loadAllLevels().slice()
        var index = __indexOf(list, meta.levelId)
        if (index >= 0) {
            if (meta.creationTime === undefined)
                meta.creationTime = list[index].creationTime
            list[index] = meta
        } else {
            if (meta.levelId !== undefined && meta.levelId !== null) {
                console.debug("LevelStorage: the level keeps its levelId", meta.levelId)
            } else {
                meta.levelId = __newLevelId(list)
                if (meta.levelId === undefined) {
                    console.log("ERROR: LevelStorage: no free level id left in", storageLocation)
                    return null
                }
            }
            meta.creationTime = now
            list.push(meta)
        }
        if (!writeValues([String(meta.levelId), "levels"], [level, list]))
            return null
        allLevels = list
        currentActiveLevel = level
        return JsonValues.copy(level)
    }

    function getLevel(levelId) {
        return __read(String(levelId))
    }

    function removeLevel(levelId) {
        var list = loadAllLevels().slice()
        var index = __indexOf(list, levelId)
        if (index < 0) {
            console.log("LevelStorage: no level to remove with levelId", levelId, "in",
                        storageLocation)
        } else {
            list.splice(index, 1)
            writeValues(["levels"], [list])
            allLevels = list
        }
        __clear(String(levelId))
        if (currentActiveLevel && currentActiveLevel.levelMetaData
                && String(currentActiveLevel.levelMetaData.levelId) === String(levelId))
            currentActiveLevel = null
    }

    function clearAllLevels() {
        var list = loadAllLevels()
        for (var i = 0; i < list.length; ++i) {
            if (list[i])
                __clear(String(list[i].levelId))
        }
        writeValues(["levels"], [[]])
        allLevels = []
        currentActiveLevel = null
    }

    Component.onCompleted: loadAllLevels()
}
