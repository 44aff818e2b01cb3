import QtQuick 2.12
import "../gui"

// The game settings: loaded from the "settings" store at start and stored on every change.
Storage {
    id: settings

    databaseName: "settings"

    property bool soundEnabled: true
    property bool musicEnabled: true
    property bool particlesEnabled: true
    property int maximumHighscore: 0
    property string username
    property var customData: ({})
    property string language: __activeLanguage()
    property var ignoredPropertiesForStoring: []
    property bool fullyCompleted: false
    // The default look of the game's widgets.
    property QtObject style: GameStyle {}
    property alias orvixStyle: settings.style

    function loadUserSettingOrStoreIfNotExisting(name) {
        if (__ignored(name))
            return
        var stored = getValue(name)
        if (stored !== undefined)
            settings[name] = stored
        else if (settings[name] !== undefined)
            setValue(name, settings[name])
    }

    function storePropertyToDatabase(name) {
        if (!__ignored(name))
            setValue(name, settings[name])
    }

    function __ignored(name) {
        var ignored = ignoredPropertiesForStoring || []
        for (var i = 0; i < ignored.length; ++i) {
            if (ignored[i] === name) {
                console.log("Settings: this property is ignored for storing:", name)
                return true
            }
        }
        return false
    }

    function __activeLanguage() {
        if (typeof translation === "undefined" || !translation)
            return ""
        void translation.language // changes with the language, so the binding follows it
        var active = translation.activeLanguage
        return (typeof active === "function" ? active.call(translation) : active) || ""
    }

    onSoundEnabledChanged: if (fullyCompleted) storePropertyToDatabase("soundEnabled")
    onMusicEnabledChanged: if (fullyCompleted) storePropertyToDatabase("musicEnabled")
    onParticlesEnabledChanged: if (fullyCompleted) storePropertyToDatabase("particlesEnabled")
    onMaximumHighscoreChanged: if (fullyCompleted) storePropertyToDatabase("maximumHighscore")
    onUsernameChanged: if (fullyCompleted) storePropertyToDatabase("username")
    onCustomDataChanged: if (fullyCompleted) storePropertyToDatabase("customData")
    onLanguageChanged: {
        if (language === __activeLanguage())
            return
        var requested = language
        if (typeof translation !== "undefined" && translation
                && typeof translation.selectLanguage === "function")
            translation.selectLanguage(requested)
        // A language is taken when a translation of it (of any region) became active.
        var active = __activeLanguage()
        if (requested.split("_")[0] !== active.split("_")[0])
            console.warn("Settings: no translation for the language \"" + requested.slice(0, 40)
                         + (requested.length > 40 ? "…" : "") + "\"; the language stays \""
                         + active + "\"")
        language = Qt.binding(__activeLanguage)
    }

    // loadUserSettingOrStoreIfNotExisting for each stored property, with all reads in one
    // transaction and the values to store in a second one.
    Component.onCompleted: {
        var names = ["soundEnabled", "musicEnabled", "particlesEnabled", "customData",
                     "maximumHighscore", "username"].filter(function (name) {
            return !__ignored(name)
        })
        var stored = __getValues(names)
        var missing = [], defaults = []
        for (var i = 0; i < names.length; ++i) {
            if (stored[i] !== undefined) {
                settings[names[i]] = stored[i]
                continue
            }
            __readFailed(names[i])
            if (settings[names[i]] !== undefined) {
                missing.push(names[i])
                defaults.push(settings[names[i]])
            }
        }
        if (missing.length > 0)
            __setValues(missing, defaults)
        fullyCompleted = true
    }
}
