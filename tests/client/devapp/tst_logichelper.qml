import QtQuick 2.12
import QtTest 1.12
import Zento 3.0
import "../../../live/client/qml/qml/DevApp"

// The catalogue logic reading a fixture catalogue: the models and the fields it adds.
TestCase {
    id: testCase
    name: "LogicHelper"

    Component {
        id: helperComponent
        LogicHelper {
            catalogueLocation: Qt.resolvedUrl("fixture/")
        }
    }

    function createHelper(properties) {
        return createTemporaryObject(helperComponent, testCase, properties || {})
    }

    function ids(list) {
        return list.map(function (record) { return record.id })
    }

    function records(model) {
        var list = []
        for (var i = 0; i < model.count; i++)
            list.push(model.get(i))
        return list
    }

    function find(model, id) {
        return model.get(model.indexOf(id))
    }

    function test_models() {
        var helper = createHelper()
        compare(helper.platform, "linux")
        compare(ids(records(helper.categories)), ["navigation", "multimedia-camera", "controls"])
        compare(ids(records(helper.components)), ["navigationstack", "scene3d", "appbutton", "appcard", "lonely"])
        compare(ids(records(helper.examples)), ["navigationstack-basic", "3d-basic", "appbutton-basic",
                                                "appcard-basic", "appcard-swipeable-basic", "store-basic"])
        compare(ids(records(helper.demos)), ["time-tracking", "music-streaming", "shopping-list"])
        // Demos, then examples, then components.
        var all = ids(records(helper.componentsDemosExamples))
        compare(all.length, 14)
        compare(all.slice(0, 4), ["time-tracking", "music-streaming", "shopping-list", "navigationstack-basic"])
        compare(all[all.length - 1], "lonely")
        compare(helper.componentsDemosExamples.get(0).type, "demo")
    }

    function test_addedFields() {
        var helper = createHelper()
        var example = find(helper.examples, "navigationstack-basic")
        compare(example._key, "navigationstack-basic")
        compare(example.type, "example")
        compare(example.runnableCurrentPlatform, true)
        compare(example.tagsAllAsString, "stack,pages")
        // Component records (unknown ids ignored), copied before they got their examples.
        compare(ids(example.usedComponents), ["navigationstack"])
        verify(example.usedComponents[0].examples === undefined)
        compare(find(helper.examples, "3d-basic").tagsAllAsString, "")
        compare(find(helper.examples, "store-basic").runnableCurrentPlatform, false)

        var demo = find(helper.demos, "time-tracking")
        compare(demo.type, "demo")
        compare(demo._key, "time-tracking")
        compare(demo.tagsAllAsString, "time,dates,navigation,storage")
        compare(demo.runnableCurrentPlatform, true)
        // In the order of the components list, with the components' examples.
        compare(ids(demo.usedComponents), ["navigationstack", "appbutton"])
        compare(ids(demo.usedComponents[1].examples), ["appbutton-basic", "store-basic"])
        compare(find(helper.demos, "shopping-list").runnableCurrentPlatform, false)

        var card = find(helper.components, "appcard")
        compare(card.type, "component")
        compare(card._key, "appcard")
        compare(ids(card.examples), ["appcard-basic", "appcard-swipeable-basic"])
        compare(find(helper.components, "lonely").examples, [])
        // Maps without "runnable" get no platform flag.
        verify(card.runnableCurrentPlatform === undefined)

        compare(ids(find(helper.categories, "controls").components), ["appbutton", "appcard", "lonely"])
        compare(ids(find(helper.categories, "navigation").components), ["navigationstack", "lonely"])
        compare(find(helper.categories, "controls")._key, "controls")

        // No addresses while the base URL settings are empty.
        verify(!demo.cideUrl && !demo.sourceUrl)
        verify(!example.cideUrl && !example.sourceUrl)
    }

    function test_addresses() {
        var helper = createHelper({"cloudIdeBaseUrl": "https://ide.invalid/",
                                   "sourceCodeBaseUrl": "https://source.invalid/"})
        var demo = find(helper.demos, "time-tracking")
        compare(demo.cideUrl, "https://ide.invalid/-/ide/project/root/time-tracking/edit/")
        verify(demo.sourceUrl === undefined)
        compare(helper.hasCideLink(demo), true)
        var example = find(helper.examples, "appbutton-basic")
        compare(example.sourceUrl, "https://source.invalid/appexamples/components/controls/appbutton/Example.qml")
        compare(helper.hasCideLink(example), false)
    }

    function test_assetUrl_data() {
        return [
            {tag: "no base", base: "", path: "a/b/c.png", size: undefined, expected: ""},
            {tag: "thumbnail", base: "https://assets.invalid/", path: "a/b/c.png", size: undefined,
             expected: "https://assets.invalid/a/b/thumb-300.c.png"},
            {tag: "thumbnail at root", base: "https://assets.invalid/", path: "c.png", size: undefined,
             expected: "https://assets.invalid/thumb-300.c.png"},
            {tag: "full size", base: "https://assets.invalid/", path: "a/b/c.png", size: false,
             expected: "https://assets.invalid/a/b/c.png"},
            {tag: "no path", base: "https://assets.invalid/", path: "", size: false, expected: ""}
        ]
    }

    function test_assetUrl(data) {
        var helper = createHelper({"assetBaseUrl": data.base})
        compare(helper.getAssetUrl(data.path, data.size), data.expected)
    }

    function test_brokenCatalogue_data() {
        return [
            {tag: "not valid JSON", location: "broken/", warning: /Catalogue file is not valid JSON/},
            {tag: "missing", location: "missing/", warning: /Catalogue file missing or empty/}
        ]
    }

    function test_brokenCatalogue(data) {
        ignoreWarning(data.warning)
        var helper = createHelper({"catalogueLocation": Qt.resolvedUrl(data.location)})
        compare(helper.categories.count, 0)
        compare(helper.components.count, 0)
        compare(helper.examples.count, 0)
        compare(helper.demos.count, 0)
        compare(helper.componentsDemosExamples.count, 0)
    }

    function test_phoneThemesOpenTheModal_data() {
        return [
            {tag: "android", platform: "android"},
            {tag: "ios", platform: "ios"}
        ]
    }

    function test_phoneThemesOpenTheModal(data) {
        Theme.platform = data.platform
        try {
            var helper = createHelper({"sourceCodeBaseUrl": "https://source.invalid/"})
            var modal = {"opened": 0, "titleType": "", "url": "", "open": function () { this.opened++ }}
            helper.openSourcesForExample(find(helper.examples, "appbutton-basic"), modal)
            compare(modal.opened, 1)
            compare(modal.titleType, "Source Code")
            compare(modal.url, "https://source.invalid/appexamples/components/controls/appbutton/Example.qml")
            helper.openDocsForExample(find(helper.examples, "navigationstack-basic"), modal)
            compare(modal.opened, 2)
            compare(modal.titleType, "Doc")
            compare(modal.url, "https://docs.invalid/navigationstack-example")
            // Phone themes have no cloud IDE links.
            compare(helper.hasCideLink(find(helper.demos, "time-tracking")), false)
        } finally {
            Theme.reset()
        }
    }

    function test_sourceLinksOpenInTheBrowserOnDesktop() {
        var opened = []
        var standIn = Qt.createQmlObject("import QtQuick 2.12; QtObject { property var log; "
                                         + "function openUrl(url) { log.push(url); return true } }", testCase)
        standIn.log = opened
        zentoTest.setNativeUtils(standIn)
        try {
            var helper = createHelper({"sourceCodeBaseUrl": "https://source.invalid/"})
            var modal = {"opened": false, "open": function () { this.opened = true }}
            helper.openSourcesForExample(find(helper.examples, "appbutton-basic"), modal)
            helper.openDocsForExample(find(helper.examples, "navigationstack-basic"), modal)
            // Nothing to open: no address.
            helper.openDocsForExample(find(helper.examples, "3d-basic"), modal)
            compare(opened.length, 2)
            compare(String(opened[0]), "https://source.invalid/appexamples/components/controls/appbutton/Example.qml")
            compare(String(opened[1]), "https://docs.invalid/navigationstack-example")
            compare(modal.opened, false)
        } finally {
            zentoTest.setNativeUtils(null)
        }
    }
}
