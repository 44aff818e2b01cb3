import QtQuick 2.12
import Qt.labs.settings 1.0
import OrvixApps 1.0

// The catalogue of demos and component examples the client carries: reads "appexamples.json"
// and "appdemos.json" into list models, adds the fields the screens use, and opens an entry's
// documentation and sources.
QtObject {
    id: logic

    readonly property string exampleType: "example"
    readonly property string componentType: "component"
    readonly property string demoType: "demo"

    property string platform: getPlatformString()

    // Where the catalogue files lie: the resource root of the client's bundles.
    property string catalogueLocation: "qrc:/"

    // Outside endpoints, each a base URL ending in "/", empty (off) by default.
    property string assetBaseUrl: settings.assetBaseUrl
    property string sourceCodeBaseUrl: settings.sourceCodeBaseUrl
    property string cloudIdeBaseUrl: settings.cloudIdeBaseUrl

    property Settings settings: Settings {
        category: "catalogue"
        property string assetBaseUrl: ""
        property string sourceCodeBaseUrl: ""
        property string cloudIdeBaseUrl: ""
    }

    property JsonListModel categories: JsonListModel { keyField: "id" }
    property JsonListModel components: JsonListModel { keyField: "id" }
    property JsonListModel examples: JsonListModel { keyField: "id" }
    property JsonListModel demos: JsonListModel { keyField: "id" }
    property JsonListModel componentsDemosExamples: JsonListModel {
        keyField: "id"
        fields: ["categories", "label", "qtComponent", "examples", "id", "title", "runnable",
            "description", "icon", "baseDir", "folder", "mainFile", "usedComponentsAll",
            "tagsAllAsString", "tags", "tagsAll", "usedComponents", "sourcePath", "desktopPath",
            "docLink", "shortDescription", "overviewImage", "genres", "complexity", "order",
            "linesOfCode", "images", "main", "cidePath", "livePath", "cideUrl", "sourceUrl",
            "type", "runnableCurrentPlatform"]
    }

    Component.onCompleted: init()

    function init() {
        var examplesPath = catalogueLocation + "appexamples.json"
        console.debug("Load examples from:", examplesPath, platform)
        var exampleFile = __readCatalogue(examplesPath)
        if (!exampleFile)
            return
        var demosPath = catalogueLocation + "appdemos.json"
        console.debug("Load demos from:", demosPath)
        var demoFile = __readCatalogue(demosPath)
        if (!demoFile)
            return

        var categoryList = parseFromObject(exampleFile.categories)
        var componentList = parseFromObject(exampleFile.components)
        var exampleList = parseFromObject(exampleFile.examples)
        var demoList = parseFromObject(demoFile.demos)

        var i
        for (i = 0; i < exampleList.length; i++) {
            __addEntryFields(exampleList[i], exampleType)
            // Copies: the component records get their examples afterwards.
            exampleList[i].usedComponents = __usedComponents(exampleList[i], componentList, true)
        }
        for (i = 0; i < demoList.length; i++) {
            __addEntryFields(demoList[i], demoType)
            demoList[i].usedComponents = __usedComponents(demoList[i], componentList, false)
        }
        for (i = 0; i < componentList.length; i++) {
            var component = componentList[i]
            component.type = componentType
            component.examples = exampleList.filter(function (example) {
                return example.usedComponents.some(function (used) {
                    return used.id === component.id
                })
            })
        }
        for (i = 0; i < categoryList.length; i++) {
            var category = categoryList[i]
            category.components = componentList.filter(function (entry) {
                return (entry.categories || []).indexOf(category.id) >= 0
            })
        }

        examples.source = exampleList
        categories.source = categoryList
        components.source = componentList
        demos.source = demoList
        componentsDemosExamples.source = demoList.concat(exampleList, componentList)
    }

    function getPlatformString() {
        switch (Qt.platform.os) {
        case "ios": return "ios"
        case "android": return "android"
        case "osx": return "osx"
        case "windows": return "windows"
        case "linux": return "linux"
        case "qnx": return "qnx"
        case "wasm": return "wasm"
        default: return "unknown"
        }
    }

    function parseFromObject(sourceObject) {
        var keys = sourceObject ? Object.keys(sourceObject) : []
        var withRunnable = keys.length > 0 && sourceObject[keys[0]].runnable !== undefined
        var list = []
        for (var i = 0; i < keys.length; i++) {
            var record = sourceObject[keys[i]]
            record._key = keys[i]
            if (withRunnable)
                record.runnableCurrentPlatform = (record.runnable || []).indexOf(platform) >= 0
            list.push(record)
        }
        return list
    }

    function getAssetUrl(path, size) {
        if (!assetBaseUrl || !path)
            return ""
        if (size !== undefined)
            return assetBaseUrl + path
        var slash = path.lastIndexOf("/")
        return assetBaseUrl + path.substring(0, slash + 1) + "thumb-" + 300 + "." + path.substring(slash + 1)
    }

    function openSourcesForExample(entry, sourceModal) {
        var url = entry.cideUrl || entry.sourceUrl || ""
        console.debug("Open source code with URL", url)
        __open(url, "Source Code", sourceModal)
    }

    function openDocsForExample(entry, sourceModal) {
        console.debug("Open docs with URL", entry.docLink)
        __open(entry.docLink || "", "Doc", sourceModal)
    }

    function hasCideLink(entry) {
        return Theme.isDesktop && !!cloudIdeBaseUrl && !!entry && !!entry.cidePath
    }

    // Whether the entry has an address for its "Source Code" or "Cloud IDE" button.
    function hasSourceLink(entry) {
        return !!entry && !!(entry.cideUrl || entry.sourceUrl)
    }

    // Sends a usage event with string properties.
    function trackEvent(name, properties) {
        if (typeof oxTracking !== "undefined" && oxTracking)
            oxTracking.trackEventQml(name, JSON.stringify(properties || {}))
    }

    function __open(url, titleType, sourceModal) {
        if (!url)
            return
        if (sourceModal && (Theme.isAndroid || Theme.isIos)) {
            sourceModal.titleType = titleType
            sourceModal.url = url
            sourceModal.open()
        } else if (typeof nativeUtils !== "undefined" && nativeUtils) {
            nativeUtils.openUrl(url)
        }
    }

    function __readCatalogue(path) {
        var text = typeof fileUtils !== "undefined" && fileUtils ? fileUtils.readFile(path) : ""
        if (!text) {
            console.warn("Catalogue file missing or empty:", path)
            return null
        }
        try {
            var parsed = JSON.parse(text)
            if (parsed && typeof parsed === "object")
                return parsed
        } catch (error) {
            console.warn("Catalogue file is not valid JSON:", path, error.message)
            return null
        }
        console.warn("Catalogue file is not a JSON object:", path)
        return null
    }

    function __addEntryFields(entry, type) {
        entry.type = type
        entry.tagsAllAsString = (entry.tagsAll || []).join(",")
        if (Theme.isDesktop && entry.cidePath && cloudIdeBaseUrl)
            entry.cideUrl = cloudIdeBaseUrl + entry.cidePath
        else if (entry.sourcePath && sourceCodeBaseUrl)
            entry.sourceUrl = sourceCodeBaseUrl + entry.sourcePath
    }

    function __usedComponents(entry, componentList, copy) {
        var ids = entry.usedComponents || []
        var used = []
        for (var i = 0; i < componentList.length; i++) {
            if (ids.indexOf(componentList[i].id) >= 0)
                used.push(copy ? JSON.parse(JSON.stringify(componentList[i])) : componentList[i])
        }
        return used
    }
}
