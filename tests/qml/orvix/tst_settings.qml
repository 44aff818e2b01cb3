import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// The game settings' language: one without a translation is refused with a warning and the
// active language stays.
TestCase {
    id: testCase
    name: "Settings"

    Settings {
        id: settings
        databaseName: "settingstest"
    }

    function test_languageWithoutTranslation_data() {
        return [
            { tag: "a number", value: 0, shown: "0" },
            { tag: "NaN", value: NaN, shown: "nan" },
            { tag: "an unknown name", value: "xx_YY", shown: "xx_YY" },
            { tag: "a long string", value: new Array(1001).join("x"),
              shown: new Array(41).join("x") + "…" },
        ]
    }

    function test_languageWithoutTranslation(data) {
        var before = settings.language
        ignoreWarning(new RegExp("Settings: no translation for the language \"" + data.shown
                                 + "\"; the language stays \"" + before + "\""))
        settings.language = data.value
        compare(settings.language, before)
    }
}
