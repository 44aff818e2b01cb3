import QtQuick 2.12

// A user of the game network, filled from a service user record (setFromMap).
QtObject {
    id: gameNetworkUser

    property int userId: 0
    property string nickName
    property string profileImageUrl
    property string facebookId
    // Projects keep JSON text here.
    property string customData
    property int ranking: -1
    property string platform
    property string gender
    property string locale
    property bool blocked: false
    property bool isFriend: false
    property string defaultUserName: "Player %1"

    readonly property string name: nickName ? nickName : defaultUserName.arg(userId)
    readonly property bool isLocalUser: __isLocalUser()
    readonly property string displayName: isLocalUser ? qsTr("Me") + " (" + name + ")" : name
    readonly property string shortDisplayName: isLocalUser ? qsTr("Me") : name

    property bool __wasBlocked: false

    signal userBlocked

    onBlockedChanged: {
        if (blocked && !__wasBlocked)
            userBlocked()
        __wasBlocked = blocked
    }

    // The facade's own user is the local one; so is every record with its id.
    function __isLocalUser() {
        var network = typeof gameNetwork !== "undefined" ? gameNetwork : null
        return userId !== 0 && !!network && !!network.user && network.user.userId === userId
    }

    function hasCustomNickName() {
        return nickName !== ""
    }

    function __text(value) {
        if (value === undefined || value === null)
            return ""
        return typeof value === "string" ? value : JSON.stringify(value)
    }

    function setFromMap(map) {
        if (!map)
            return
        nickName = __text(map.screen_name)
        profileImageUrl = __text(map.profile_picture)
        facebookId = __text(map.facebook_id)
        customData = __text(map.data)
        ranking = map.ranking ? map.ranking : -1
        isFriend = map.status === "confirmed"
        gender = __text(map.gender)
        blocked = map.blocked === true
        // The local user's own platform and locale are the device's.
        if (!isLocalUser) {
            platform = __text(map.platform)
            locale = __text(map.locale)
        }
    }

    function reset() {
        var keepLocale = isLocalUser
        userId = 0
        nickName = ""
        profileImageUrl = ""
        facebookId = ""
        customData = ""
        gender = ""
        if (!keepLocale) {
            platform = ""
            locale = ""
        }
        ranking = -1
        blocked = false
        isFriend = false
    }
}
