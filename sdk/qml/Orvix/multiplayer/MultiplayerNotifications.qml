import QtQuick 2.12

// The push notifications of a multiplayer component (`owner`): it makes the push item from
// the owner's `pushKey` when none is given, replays what that item received before it was
// taken, forwards every notification as the owner's `notificationReceived`, shows it on the
// notification bar (making the default bar when the owner has none and handles notifications
// itself), and opens the chat with the sender when the bar is tapped.
QtObject {
    id: notifications

    // Read from the owner: pushItem, pushKey, pushSenderProjectNumber, notificationBar,
    // handleNotificationInternal, multiplayerView, gameNetworkItem; written: pushItem and
    // notificationBar (the ones made here).
    property var owner: null

    // The notification bar made here when the owner had none.
    property var __defaultBar: null

    property Connections __pushConnections: Connections {
        target: notifications.owner ? notifications.owner.pushItem : null
        ignoreUnknownSignals: true
        function onNotificationReceived(message, additionalData, actionId, actionButtons, isActive) {
            notifications.arrived(message, additionalData, isActive)
        }
    }
    // A tap on the notification bar opens the chat with the sender.
    property Connections __barConnections: Connections {
        target: notifications.owner ? notifications.owner.notificationBar : null
        ignoreUnknownSignals: true
        function onDismiss(message, additionalData, isActive) {
            notifications.__tapped(additionalData)
        }
    }

    function createPushItem() {
        if (owner.pushItem || !owner.pushKey)
            return
        // An item without a place on the screen: kept alive by the reference alone.
        var component = Qt.createComponent("MultiplayerPushItem.qml")
        owner.pushItem = component.createObject(null, {appId: owner.pushKey,
                                                    googleProjectNumber: owner.pushSenderProjectNumber,
                                                    inAppAlertNotification: !owner.notificationBar})
    }

    // A push item that kept the notifications it had before it was set (as the one made above
    // does while it starts) has them replayed.
    function takePushItem() {
        var item = owner.pushItem
        if (!item || !Array.isArray(item.earlyNotifications))
            return
        var early = item.earlyNotifications
        item.taken = true
        item.earlyNotifications = []
        for (var i = 0; i < early.length; ++i)
            arrived(early[i].message, early[i].additionalData, early[i].isActive)
    }

    function arrived(message, additionalData, isActive) {
        if (owner.handleNotificationInternal && !owner.notificationBar)
            __createBar()
        owner.notificationReceived(message, additionalData, isActive)
        // With a multiplayer view the view decides where it shows; without one the bar shows it.
        if (owner.handleNotificationInternal && !owner.multiplayerView && owner.notificationBar)
            owner.notificationBar.display(message, additionalData || {}, isActive)
    }

    // The default bar lies over the item the multiplayer view fills, else the facade's.
    function __barParent() {
        var view = owner.multiplayerView
        if (view && view.parent)
            return view.parent
        var network = owner.gameNetworkItem
        if (network && network.parent && network.parent.children !== undefined)
            return network.parent
        return null
    }

    function __createBar() {
        var parentItem = __barParent()
        if (!parentItem) {
            console.warn("ZentoMultiplayer: no item to show the notification bar on")
            return
        }
        var component = Qt.createComponent("views/NotificationBar.qml")
        var bar = component.createObject(parentItem)
        bar.tintColor = Qt.binding(function () {
            var view = notifications.owner.multiplayerView
            return view && view.tintColor !== undefined ? view.tintColor : "#f05352"
        })
        __defaultBar = bar
        owner.notificationBar = bar
    }

    function __tapped(additionalData) {
        var data = additionalData || {}
        var sender = Number(data.sender) || 0
        if (sender > 0)
            owner.showChat(sender, data.sender_name === undefined || data.sender_name === null
                           ? "" : String(data.sender_name))
    }
}
