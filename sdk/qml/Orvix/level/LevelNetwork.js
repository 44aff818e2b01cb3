.pragma library
.import "../core/jsonvalues.js" as JsonValues
.import "LevelUrls.js" as LevelUrls

// The level editor's game network half: levels published as service records, community
// levels loaded into the "userGenerated" location and levels downloaded into the
// "downloaded" location. `editor` is the level editor.

// Meta data keys that travel as the record's own fields, not in "customLevelMetaData".
var recordKeys = ["levelName", "levelId", "description", "storageLocation", "publishedLevelId", "fields"]

// The service's level record for a local level.
function toRecord(level, location) {
    var meta = JsonValues.objectOrEmpty(level.levelMetaData)
    var custom = {}
    for (var key in meta) {
        if (recordKeys.indexOf(key) < 0)
            custom[key] = meta[key]
    }
    var record = {
        name: meta.levelName,
        description: meta.description,
        fields: meta.fields,
        data: JSON.stringify({
            customLevelMetaData: custom,
            entityData: JsonValues.objectOrEmpty(level.entityData),
            editableComponentData: JsonValues.objectOrEmpty(level.editableComponentData),
            customData: JsonValues.objectOrEmpty(level.customData)
        })
    }
    if (location === "userGenerated" && meta.levelId)
        record.levelId = meta.levelId
    else if (location === "authorGenerated" && meta.publishedLevelId)
        record.levelId = meta.publishedLevelId
    return record
}

// A service record as local level data of the "userGenerated" location. A level base URL that
// is not one of the app's own files is dropped: a level from the network never loads QML from
// elsewhere.
function fromRecord(record) {
    var server = JsonValues.objectOrEmpty(record)
    var meta = JsonValues.copy(server)
    meta.levelId = server.id
    meta.levelName = server.name
    meta.storageLocation = "userGenerated"
    meta.data = null
    var parsed = {}
    if (typeof server.data === "string") {
        try {
            parsed = JsonValues.objectOrEmpty(JSON.parse(server.data))
        } catch (e) {
            console.log("ERROR: LevelEditor: the data of level", server.id, "is not JSON")
        }
    } else {
        parsed = JsonValues.objectOrEmpty(JsonValues.copy(server.data))
    }
    var custom = JsonValues.objectOrEmpty(parsed.customLevelMetaData)
    for (var key in custom) {
        if (meta.hasOwnProperty(key))
            console.error("ERROR: LevelEditor: the custom meta data key", key,
                          "of level", server.id, "overwrites the service's value")
        meta[key] = custom[key]
    }
    if (meta.levelBaseUrl !== undefined && !LevelUrls.isAppResource(meta.levelBaseUrl)) {
        console.error("ERROR: LevelEditor: level", server.id,
                      "names a level base outside the app, refused:", meta.levelBaseUrl)
        delete meta.levelBaseUrl
    }
    return {levelMetaData: meta, entityData: JsonValues.objectOrEmpty(parsed.entityData),
        editableComponentData: JsonValues.objectOrEmpty(parsed.editableComponentData),
        customData: JsonValues.objectOrEmpty(parsed.customData)}
}

// {page, perPage, totalCount, pageCount}, all -1 without page information.
function pageInfo(data) {
    var answer = JsonValues.objectOrEmpty(data)
    if (answer.page === undefined || answer.per_page === undefined)
        return {page: -1, perPage: -1, totalCount: -1, pageCount: -1}
    var total = answer.total_count !== undefined ? answer.total_count : -1
    return {page: answer.page, perPage: answer.per_page, totalCount: total,
        pageCount: answer.per_page > 0 && total >= 0 ? Math.ceil(total / answer.per_page) : -1}
}

function levelsOf(data) {
    if (Array.isArray(data))
        return data
    return JsonValues.isObject(data) && Array.isArray(data.levels) ? data.levels : []
}

// A request with a callback that gets the service's answer.
function withAnswer(params, handler) {
    var request = JsonValues.copy(JsonValues.objectOrEmpty(params))
    request.callback = function (sent, response) {
        handler(response && response.status === "success", response ? response.data : undefined,
                response)
    }
    return request
}
