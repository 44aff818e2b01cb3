import QtQuick 2.12
import Orvix 2.0
import OrvixPlugins 1.0

// One device of the synced-storage tests: the game network and a WebStorage as a project
// writes them, and helpers that pass values as JSON text to and from the C++ test.
Item {
    id: device

    property alias gameId: gameNetwork.gameId
    property alias secret: gameNetwork.secret
    property alias hostingUrl: gameNetwork.hostingUrl
    property alias network: gameNetwork
    property alias storage: webStorage
    property alias strategy: webStorage.dataConflictStrategy
    property alias perUserStore: webStorage.perUserStore
    property bool withStore: false
    property var storeEvents: []
    property var conflicts: []
    property int syncErrors: 0

    OrvixGameNetwork {
        id: gameNetwork
        autoLogin: false
        errorReportingLevel: 0
    }

    WebStorage {
        id: webStorage
        onWriteConflict: device.conflicts = device.conflicts.concat([data])
        onErrorAndNotInitiallySynced: device.syncErrors++
    }

    // A synced in-app store in test mode: coins, a potion, a pack of five potions and a
    // lifetime good.
    Loader {
        id: storeLoader
        active: device.withStore
        sourceComponent: SyncedStore {
            testMode: true
            currencies: [
                Currency { itemId: "coins" }
            ]
            goods: [
                SingleUseGood {
                    itemId: "potion"
                    purchaseType: VirtualPurchase { itemId: "coins"; amount: 10 }
                },
                SingleUsePackGood {
                    itemId: "potion_pack"
                    goodItemId: "potion"
                    amount: 5
                    purchaseType: VirtualPurchase { itemId: "coins"; amount: 40 }
                },
                LifetimeGood {
                    itemId: "no_ads"
                    purchaseType: VirtualPurchase { itemId: "coins"; amount: 100 }
                }
            ]
            function note(text) { device.storeEvents = device.storeEvents.concat([text]) }
            onCurrencyBalanceChanged: note("currency " + itemId + " " + balance + " " + amountAdded)
            onGoodBalanceChanged: note("good " + itemId + " " + balance + " " + amountAdded)
            onItemNotFoundError: note("notFound " + itemId)
            onItemPurchased: note("purchased " + itemId)
        }
    }

    function storeCall(name, args) {
        var store = storeLoader.item
        return store[name].apply(store, args)
    }
    function storeItemBalance(itemId) {
        var store = storeLoader.item
        var lists = [store.currencies, store.goods]
        for (var l = 0; l < lists.length; ++l) {
            for (var i = 0; i < lists[l].length; ++i) {
                if (lists[l][i].itemId === itemId)
                    return lists[l][i].balance
            }
        }
        return -1
    }
    readonly property bool storeSettled: !!storeLoader.item && storeLoader.item.inServerSync
                                         && !gameNetwork.waitingForResponse

    // Nothing under way at the store or at the transport.
    readonly property bool settled: webStorage.inServerSync && !gameNetwork.waitingForResponse

    // A device of a user who logged in before: the session the service handed out.
    function takeSession(userId, token) {
        gameNetwork.user.userId = userId
        gameNetwork.user.authenticationToken = token
        gameNetwork.authenticateLocalPlayer()
    }

    function setJson(key, text) { webStorage.setValue(key, JSON.parse(text)) }
    function getJson(key) {
        var value = webStorage.getValue(key)
        return value === undefined ? "undefined" : JSON.stringify(value)
    }
    function conflictsJson() { return JSON.stringify(conflicts) }
}
