import QtQuick 2.12
import "../gamenetwork"

// Sells downloads of community levels for the game's first currency: buying a level takes its
// price and downloads it through the level editor. The balances follow the user from device to
// device like those of any SyncedStore.
SyncedStore {
    id: levelStore

    // The balance of the first currency, 0 without one.
    readonly property int playerCredits: __credits
    property int costPerLevel: 1
    property var levelEditorItem: typeof levelEditor !== "undefined" ? levelEditor : null

    property int __credits: 0
    // The purchase under way: the level, its price, and whether that price was taken.
    property var __purchase: null

    signal levelDownloadedSuccessfully(var levelData)
    signal levelDownloadedError(var levelData, var errorData)
    signal levelBoughtSuccessfully(var levelData)

    // Only the debit that buyLevel() makes for the level counts as its purchase; any other
    // drop of the balance (another purchase, a sync from another device) does not.
    onCurrencyBalanceChanged: {
        var purchase = __purchase
        if (purchase && purchase.debiting && itemId === purchase.currencyId
                && amountAdded === -purchase.price)
            purchase.debited = true
        __updateCredits()
    }
    onInsufficientFundsError: __purchase = null
    onInServerSyncChanged: __updateCredits()
    Component.onCompleted: __updateCredits()

    Connections {
        target: levelStore.levelEditorItem
        ignoreUnknownSignals: true
        function onLevelDownloadedSuccessfully(levelData) { levelStore.levelDownloadedSuccessfully(levelData) }
        function onLevelDownloadedError(levelData, errorData) {
            levelStore.levelDownloadedError(levelData, errorData)
        }
    }

    function __currencyId() {
        return currencies.length > 0 && currencies[0] ? currencies[0].itemId : ""
    }

    function __updateCredits() {
        var currencyId = __currencyId()
        __credits = currencyId ? getItemBalance(currencyId) : 0
    }

    // The level's meta data, whether the level or its meta data were given.
    function __metaOf(levelData) {
        if (!levelData || typeof levelData !== "object")
            return {}
        return levelData.levelMetaData && typeof levelData.levelMetaData === "object"
                ? levelData.levelMetaData : levelData
    }

    function buyLevel(levelData) {
        var currencyId = __currencyId()
        if (!currencyId) {
            console.log("ERROR: LevelStore: buyLevel needs a currency")
            return
        }
        var meta = __metaOf(levelData)
        var price = levelData && levelData.price !== undefined ? levelData.price
                                                               : (meta.price !== undefined ? meta.price : costPerLevel)
        // A price from the network that is not a whole number of at least 0 would give credits.
        if (typeof price !== "number" || !isFinite(price) || price < 0 || Math.floor(price) !== price) {
            console.log("ERROR: LevelStore: the level", meta.levelId, "has no valid price:", price)
            return
        }
        var purchase = {level: levelData, currencyId: currencyId, price: price, debiting: true,
            debited: price === 0}
        __purchase = purchase
        if (price > 0)
            takeItem(currencyId, price)
        purchase.debiting = false
        __purchase = null
        if (!purchase.debited) {
            console.log("LevelStore: level", meta.levelId, "was not bought: the price of", price,
                        "could not be taken")
            return
        }
        levelBoughtSuccessfully(levelData)
        if (levelEditorItem)
            levelEditorItem.downloadLevel(meta)
        else
            console.log("ERROR: LevelStore: no levelEditor to download the bought level")
    }

    function buyCurrencyPack(itemId) { buyItem(itemId) }

    function giveCurrency(amount) {
        var currencyId = __currencyId()
        if (currencyId)
            giveItem(currencyId, amount)
    }

    function resetCurrency() {
        __purchase = null
        var currencyId = __currencyId()
        var balance = currencyId ? getItemBalance(currencyId) : 0
        if (balance > 0)
            takeItem(currencyId, balance)
    }

    function clearAllBoughtLevels() {
        if (levelEditorItem)
            levelEditorItem.clearAllDownloadedLevels()
    }
}
