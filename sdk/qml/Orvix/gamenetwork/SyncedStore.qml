import QtQuick 2.12
import OrvixPlugins 1.0 as Plugins

// The in-app store with its balances kept in a WebStorage, so that they follow the user from
// device to device. In test mode (the default on desktop platforms, where no store engine
// runs) the balances live only in the WebStorage and giving, taking and buying work on them.
Item {
    id: syncedStore

    property var gameNetworkItem: typeof gameNetwork !== "undefined" ? gameNetwork : null
    property bool testMode: typeof system !== "undefined" && !!system && system.desktopPlatform
    readonly property alias inServerSync: balances.inServerSync
    readonly property alias initiallyInServerSyncOrError: balances.initiallyInServerSyncOrError
    readonly property alias webStorage: balances

    property alias androidPublicKey: store.androidPublicKey
    property alias currencies: store.currencies
    property alias currencyPacks: store.currencyPacks
    property alias goods: store.goods
    property alias secret: store.secret
    readonly property alias supported: store.supported
    property alias version: store.version

    readonly property string __balancePrefix: "synced_balance_"

    signal currencyBalanceChanged(string itemId, int balance, int amountAdded)
    signal goodBalanceChanged(string itemId, int balance, int amountAdded)
    signal insufficientFundsError(string itemId)
    signal itemNotFoundError(string itemId)
    signal itemPurchased(string itemId)
    signal restoreAllTransactionsFinished(bool success)
    signal restoreAllTransactionsStarted
    signal storePurchaseCanceled(string itemId)
    signal storePurchaseStarted(string itemId)
    signal storePurchased(string itemId)
    signal unexpectedError
    signal errorAndNotInitiallySynced
    signal writeConflict(var data)

    WebStorage {
        id: balances
        databaseName: "syncedstore"
        gameNetworkItem: syncedStore.gameNetworkItem
        onInServerSyncChanged: {
            if (inServerSync)
                syncedStore.__adoptStoredBalances()
        }
        onWriteConflict: syncedStore.writeConflict(data)
        onErrorAndNotInitiallySynced: syncedStore.errorAndNotInitiallySynced()
    }

    Plugins.Store {
        id: store
        onCurrencyBalanceChanged: {
            balances.setValue(syncedStore.__balancePrefix + itemId, balance)
            syncedStore.currencyBalanceChanged(itemId, balance, amountAdded)
        }
        onGoodBalanceChanged: {
            balances.setValue(syncedStore.__balancePrefix + itemId, balance)
            syncedStore.goodBalanceChanged(itemId, balance, amountAdded)
        }
        onInsufficientFundsError: syncedStore.insufficientFundsError(itemId)
        onItemNotFoundError: syncedStore.itemNotFoundError(itemId)
        onItemPurchased: syncedStore.itemPurchased(itemId)
        onRestoreAllTransactionsFinished: syncedStore.restoreAllTransactionsFinished(success)
        onRestoreAllTransactionsStarted: syncedStore.restoreAllTransactionsStarted()
        onStorePurchaseCanceled: syncedStore.storePurchaseCanceled(itemId)
        onStorePurchaseStarted: syncedStore.storePurchaseStarted(itemId)
        onStorePurchased: syncedStore.storePurchased(itemId)
        onUnexpectedError: syncedStore.unexpectedError()
    }

    Component.onCompleted: __adoptStoredBalances()

    // Items of the store

    function __find(list, itemId) {
        for (var i = 0; i < list.length; ++i) {
            if (list[i] && list[i].itemId === itemId)
                return list[i]
        }
        return null
    }
    function __isLifetime(good) { return good.purchased !== undefined }
    function __isPack(good) { return good.amount !== undefined && good.goodItemId !== undefined }
    function __storedBalance(itemId) {
        var value = balances.getValue(__balancePrefix + itemId)
        return typeof value === "number" ? value : 0
    }

    // Operations

    function getItemBalance(itemId) {
        return testMode ? __storedBalance(itemId) : store.getItemBalance(itemId)
    }

    function giveItem(itemId, amount) {
        if (!testMode)
            return store.giveItem(itemId, amount === undefined ? 1 : amount)
        if (amount === undefined)
            amount = 1
        if (amount === 0)
            return false
        var currency = __find(store.currencies, itemId)
        var good = currency ? null : __find(store.goods, itemId)
        if (!currency && !good) {
            itemNotFoundError(itemId)
            return false
        }
        var item = currency || good
        var storedId = itemId
        if (good && __isPack(good)) {
            amount *= good.amount
            storedId = good.goodItemId
            item = __find(store.goods, storedId)
            if (!item) {
                itemNotFoundError(storedId)
                return false
            }
        }
        if (good && __isLifetime(item) && amount > 0
                && (item.purchased || __storedBalance(storedId) > 0))
            return false
        var balance = __storedBalance(storedId) + amount
        if (balance < 0)
            return false
        balances.setValue(__balancePrefix + storedId, balance)
        item.setBalance(balance)
        if (__isLifetime(item))
            item.setPurchased(balance > 0)
        if (currency)
            currencyBalanceChanged(storedId, balance, amount)
        else
            goodBalanceChanged(storedId, balance, amount)
        return true
    }

    function takeItem(itemId, amount) {
        if (!testMode)
            return store.takeItem(itemId, amount === undefined ? 1 : amount)
        return giveItem(itemId, -(amount === undefined ? 1 : amount))
    }

    function buyItem(itemId) {
        if (!testMode) {
            store.buyItem(itemId)
            return
        }
        var good = __find(store.goods, itemId)
        if (!good) {
            itemNotFoundError(itemId)
            return
        }
        if (__isLifetime(good) && (good.purchased || __storedBalance(itemId) > 0))
            return
        var purchase = good.purchaseType
        var currencyId = purchase && purchase.itemId !== undefined ? purchase.itemId : ""
        if (!currencyId)
            return
        var price = purchase.amount || 0
        if (__storedBalance(currencyId) < price)
            return
        if (!giveItem(itemId, 1))
            return
        if (price > 0)
            giveItem(currencyId, -price)
        itemPurchased(itemId)
    }

    function resetTestMode() {
        var lists = [store.currencies, store.goods]
        for (var l = 0; l < lists.length; ++l) {
            for (var i = 0; i < lists[l].length; ++i) {
                var item = lists[l][i]
                balances.setValue(__balancePrefix + item.itemId, 0)
                item.setBalance(0)
                if (__isLifetime(item))
                    item.setPurchased(false)
            }
        }
    }

    function synchWithServer() { balances.synchWithServer() }
    function printStoreProductLists() { store.printStoreProductLists() }
    function restoreAllTransactions() { store.restoreAllTransactions() }
    function refreshGoodDetails() { store.refreshGoodDetails() }

    // Brings every currency and plain good to the balance the WebStorage holds.
    function __adoptStoredBalances() {
        var lists = [store.currencies, store.goods]
        for (var l = 0; l < lists.length; ++l) {
            for (var i = 0; i < lists[l].length; ++i) {
                var item = lists[l][i]
                if (l === 1 && (__isPack(item) || __isLifetime(item)))
                    continue
                var stored = balances.getValue(__balancePrefix + item.itemId)
                if (typeof stored !== "number" || stored === item.balance)
                    continue
                var difference = stored - item.balance
                if (!testMode) {
                    store.giveItem(item.itemId, difference)
                    continue
                }
                item.setBalance(stored)
                if (l === 0)
                    currencyBalanceChanged(item.itemId, stored, difference)
                else
                    goodBalanceChanged(item.itemId, stored, difference)
            }
        }
    }
}
