import QtQuick 2.12
import QtTest 1.12

// The QML surface that engine setup registers: names, URIs, versions and creation rules.
TestCase {
    id: testCase
    name: "Registration"

    function serviceReason(name) {
        return "Creation of " + name + " is not allowed, this is set by the system and only "
                + "exists once in the application."
    }

    // Creates "<type> {}" under the import; returns the object or the first error message.
    function create(imports, type) {
        try {
            var object = Qt.createQmlObject("import " + imports + "\n" + type + " {}\n",
                                            testCase, "registration")
            if (object)
                object.destroy()
            return ""
        } catch (e) {
            return e.qmlErrors.length > 0 ? e.qmlErrors[0].message : String(e)
        }
    }

    // Evaluates a JavaScript expression under the import; returns {value} or {error}.
    function evaluate(imports, expression) {
        try {
            var object = Qt.createQmlObject("import QtQuick 2.12\nimport " + imports
                                            + "\nQtObject { property var value: " + expression
                                            + " }\n", testCase, "registration")
            var value = object.value
            object.destroy()
            return { value: value }
        } catch (e) {
            return { error: e.qmlErrors.length > 0 ? e.qmlErrors[0].message : String(e) }
        }
    }

    function test_uncreatable_data() {
        var rows = []
        var services = [["Orvix 2.0", ["System", "NativeUtils", "FileUtils", "OrvixScheduler"]],
                        ["OrvixApps 1.0", ["System", "NativeUtils", "FileUtils"]],
                        ["Zento 3.0", ["System", "NativeUtils", "FileUtils", "OrvixScheduler"]]]
        for (var i = 0; i < services.length; ++i) {
            for (var j = 0; j < services[i][1].length; ++j) {
                var type = services[i][1][j]
                rows.push({ tag: type + " " + services[i][0], imports: services[i][0],
                            type: type, reason: serviceReason(type) })
            }
        }
        rows.push({ tag: "OrvixTranslation Orvix 1.0", imports: "Orvix 1.0",
                    type: "OrvixTranslation", reason: serviceReason("OrvixTranslation") })
        rows.push({ tag: "ZentoTranslation Zento 3.0", imports: "Zento 3.0",
                    type: "ZentoTranslation", reason: serviceReason("OrvixTranslation") })
        var kitUris = ["OrvixApps 1.0", "Zento 3.0"]
        for (var k = 0; k < kitUris.length; ++k) {
            rows.push({ tag: "HttpCacheControl " + kitUris[k], imports: kitUris[k],
                        type: "HttpCacheControl", reason: "Duperagent CacheControl enums." })
        }
        return rows
    }

    function test_uncreatable(row) {
        compare(create(row.imports, row.type), row.reason)
    }

    // Names that exist under some URIs and versions only.
    function test_availability_data() {
        return [
            { tag: "ZeroConf only in Zento", imports: "Orvix 2.0", expression: "ZeroConf",
              available: false },
            { tag: "SpeechToText only in Zento", imports: "OrvixApps 1.0",
              expression: "SpeechToText", available: false },
            { tag: "OrvixScheduler not in OrvixApps", imports: "OrvixApps 1.0",
              expression: "OrvixScheduler", available: false, type: true },
            { tag: "OrvixTranslation not in Orvix 2.0", imports: "Orvix 2.0",
              expression: "OrvixTranslation", available: false, type: true },
            { tag: "no Zento 2.0", imports: "Zento 2.0", expression: "ZeroConf",
              available: false },
            { tag: "Zento 3.0", imports: "Zento 3.0", expression: "ZeroConf", available: true },
            { tag: "HttpRequest in OrvixApps", imports: "OrvixApps 1.0",
              expression: "HttpRequest", available: true },
            { tag: "HttpRequest in Zento", imports: "Zento 3.0", expression: "HttpRequest",
              available: true },
            { tag: "HttpRequest not in Orvix", imports: "Orvix 2.0", expression: "HttpRequest",
              available: false },
            { tag: "Promise in Zento", imports: "Zento 3.0", expression: "Promise.resolve",
              available: true },
            { tag: "activity indicator", imports: "Zento 3.0",
              expression: "HttpNetworkActivityIndicator.activity", available: true },
            { tag: "HttpImageUtils", imports: "OrvixApps 1.0", expression: "HttpImageUtils",
              available: true },
            { tag: "cache control values", imports: "Zento 3.0",
              expression: "HttpCacheControl.PreferCache", available: true },
        ]
    }

    function test_availability(row) {
        if (row.type) {
            var message = create(row.imports, row.expression)
            verify(message !== "" && message.indexOf("is not allowed") < 0, message)
            return
        }
        var result = evaluate(row.imports, row.expression)
        if (row.available)
            verify(result.value !== undefined, result.error)
        else
            verify(result.error !== undefined || result.value === undefined)
    }

    function test_creatable_data() {
        return [
            { tag: "JsonListModel OrvixApps 1.0", imports: "OrvixApps 1.0", type: "JsonListModel",
              creatable: true },
            { tag: "JsonListModel Zento 3.0", imports: "Zento 3.0", type: "JsonListModel",
              creatable: true },
            { tag: "no JsonListModel in Orvix 2.0", imports: "Orvix 2.0", type: "JsonListModel",
              creatable: false },
            { tag: "Bluetooth LE in Orvix 3.0", imports: "Orvix 3.0",
              type: "BluetoothLeCharacteristic", creatable: true },
            { tag: "Bluetooth LE in Zento 3.0", imports: "Zento 3.0",
              type: "BluetoothLeCharacteristic", creatable: true },
            { tag: "no Bluetooth LE in Orvix 2.0", imports: "Orvix 2.0",
              type: "BluetoothLeCharacteristic", creatable: false },
            { tag: "GoogleAnalytics OrvixPlugins 1.0", imports: "OrvixPlugins 1.0",
              type: "GoogleAnalytics", creatable: true },
            { tag: "GoogleAnalytics Zento 3.0", imports: "Zento 3.0", type: "GoogleAnalytics",
              creatable: true },
            { tag: "Amplitude OrvixPlugins 1.0", imports: "OrvixPlugins 1.0", type: "Amplitude",
              creatable: true },
        ]
    }

    function test_creatable(row) {
        var message = create(row.imports, row.type)
        compare(message === "", row.creatable, message)
    }

    function test_singletonsAreNativeUtils_data() {
        return [{ tag: "ZeroConf", name: "ZeroConf" }, { tag: "SpeechToText", name: "SpeechToText" }]
    }

    function test_singletonsAreNativeUtils(row) {
        var result = evaluate("Zento 3.0", row.name + " === nativeUtils")
        compare(result.value, true, result.error)
    }
}
