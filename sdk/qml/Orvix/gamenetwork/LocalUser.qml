import QtQuick 2.12

// The device's own game network user. Its property map (getUserPropertyMap) is what the facade
// stores; the facade keeps the two tokens in the keychain, not with the map.
MultiplayerUser {
    id: localUser

    property string deviceId: typeof system !== "undefined" && system ? system.UDID : ""
    property string facebookToken
    property bool facebookTokenValid: false
    property string authenticationToken
    property int timestamp: 1
    property var authenticationMethods: ({})
    property int serverAutoId: 0
    property bool allowAutoLocaleDetection: true

    readonly property var __storedKeys: ["deviceId", "facebookId", "facebookToken",
        "facebookTokenValid", "userId", "nickName", "gender", "blocked", "locale",
        "profileImageUrl", "authenticationToken", "timestamp", "customData",
        "authenticationMethods", "ranking", "allowAutoLocaleDetection"]

    platform: __platformName()

    Component.onCompleted: __followSystemLocale()
    onAllowAutoLocaleDetectionChanged: __followSystemLocale()

    function __isLocalUser() {
        return true
    }

    function __followSystemLocale() {
        if (allowAutoLocaleDetection)
            locale = Qt.locale().name
    }

    function __platformName() {
        if (typeof system === "undefined" || !system)
            return "Unknown Platform"
        // In the order of the platform tests: iOS, Android, Mac, Windows, Symbian, Meego,
        // Linux (and embedded Linux), BlackBerry, QNX, WebAssembly.
        var names = {1: "iOS", 2: "Android", 3: "Mac", 4: "Windows", 5: "Symbian", 6: "Meego",
            7: "Linux", 13: "Linux", 8: "BlackBerry", 12: "QNX", 14: "Wasm"}
        var name = names[system.platform]
        return name ? name : "Unknown Platform"
    }

    function getUserPropertyMap() {
        var map = {}
        for (var i = 0; i < __storedKeys.length; ++i)
            map[__storedKeys[i]] = localUser[__storedKeys[i]]
        return map
    }

    function setUserPropertiesFromMap(map) {
        if (!map)
            return
        for (var key in map) {
            if (__storedKeys.indexOf(key) === -1) {
                console.warn("Warning, can't set unknown property", key)
                continue
            }
            if (key === "locale" && (map.allowAutoLocaleDetection === undefined
                                     ? allowAutoLocaleDetection : map.allowAutoLocaleDetection))
                continue
            if (key === "deviceId" && map.deviceId && map.deviceId !== deviceId)
                console.warn("Warning: the stored device id differs from the system's; the stored one is kept so the user keeps the account")
            localUser[key] = map[key]
        }
    }
}
