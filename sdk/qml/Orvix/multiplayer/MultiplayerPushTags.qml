import QtQuick 2.12

// The push tags of the local user: the push service addresses a player's notifications by
// them. They are sent again whenever the user's id or nick name changes, the social network
// account is connected or disconnected, the push item changes or the brand does.
QtObject {
    id: tags

    property var pushItem: null
    property var gameNetworkItem: null
    property string brand

    property Connections __userConnections: Connections {
        target: tags.gameNetworkItem ? tags.gameNetworkItem.user : null
        ignoreUnknownSignals: true
        function onUserIdChanged() { tags.send() }
        function onNickNameChanged() { tags.send() }
    }
    property Connections __networkConnections: Connections {
        target: tags.gameNetworkItem
        ignoreUnknownSignals: true
        function onFacebookSuccessfullyConnected() { tags.send() }
        function onFacebookSuccessfullyDisconnected() { tags.send() }
    }
    onPushItemChanged: send()
    onBrandChanged: send()

    // Only a user with an id the game network gave him has tags.
    function send() {
        var user = gameNetworkItem ? gameNetworkItem.user : null
        if (!pushItem || !user || user.userId <= 0)
            return
        var values = {"_oxgnuid": String(user.userId)}
        if (user.hasCustomNickName())
            values["_oxgnnickname"] = user.nickName
        if (brand)
            values["_oxgnbrand"] = brand
        else
            pushItem.deleteTag("_oxgnbrand")
        pushItem.sendTags(values)
    }
}
