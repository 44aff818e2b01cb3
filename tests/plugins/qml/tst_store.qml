import QtQuick 2.12
import QtTest 1.12
import OrvixPlugins 1.0

// The in-app store model on this platform and its product lists.
TestCase {
    id: testCase
    name: "Store"
    when: windowShown

    readonly property var googlePlayHeader: [
        "================================================================================", "",
        "Google Play CSV file:", "",
        "Product ID,Published State,Purchase Type,Auto Translate,Locale; Title; Description,Auto Fill Prices,Price,Pricing Template ID"]
    readonly property var iTunesHeader: [
        "", "iTunes Connect CSV file:", "",
        "SKU\tProduct ID\tReference Name\tType\tCleared For Sale\tWholesale Price Tier\tDisplayed Name\tDescription\tEffective Date"]

    Store {
        id: store
        currencies: [
            Currency { id: coins; itemId: "coins"; name: "Coins" }
        ]
        goods: [
            LifetimeGood {
                id: noAds
                itemId: "noads"
                name: "No Ads"
                description: "Removes ads"
                purchaseType: StorePurchase { id: noAdsPurchase; productId: "noads_product"; price: 0.99 }
            },
            SingleUseGood {
                name: "Potion"
                description: "Heals"
                purchaseType: StorePurchase { productId: "potion"; price: 1.5 }
            },
            LifetimeGood {
                name: "Monthly"
                purchaseType: StorePurchase { productId: "monthly"; price: 3; isSubscription: true }
            },
            LifetimeGood {
                name: "Yearly"
                purchaseType: StorePurchase { productId: "yearly"; price: 30; isSubscription: true }
            },
            SingleUseGood {
                name: "Coins, gold; shiny"
                description: "Tab\there \"quoted\""
                purchaseType: StorePurchase { productId: "odd"; price: 2147.483648 }
            },
            SingleUseGood {
                name: "Bought with coins"
                purchaseType: VirtualPurchase { itemId: "coins"; amount: 5 }
            },
            SingleUsePackGood { name: "No purchase type"; goodItemId: "potion"; amount: 3 }
        ]
        currencyPacks: [
            CurrencyPack {
                id: pack
                name: "Pack"
                description: "100 coins"
                currencyId: "coins"
                currencyAmount: 100
                purchaseType: StorePurchase { productId: "pack100"; price: 2; isSubscription: true }
            }
        ]
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    function spy(target, signalName) {
        return spyComponent.createObject(testCase, { target: target, signalName: signalName })
    }

    function cleanup() {
        pluginTest.clearWarnings()
    }

    function test_lists() {
        compare(store.currencies.length, 1)
        compare(store.goods.length, 7)
        compare(store.currencyPacks.length, 1)
        verify(store.goods[0] === noAds)
        compare(store.goods[7], undefined)
        compare(store.supported, false)
    }

    function test_productLists() {
        pluginTest.clearWarnings()
        store.printStoreProductLists()
        var expected = googlePlayHeader.concat([
            "noads_product,published,managed_by_android,false,en_US;No Ads;Removes ads,true,990000,",
            "potion,published,managed_by_publisher,false,en_US;Potion;Heals,true,1500000,",
            "odd,published,managed_by_publisher,false,\"en_US;Coins, gold\\; shiny;Tab\there \"\"quoted\"\"\",true,2147483648,",
            "pack100,published,managed_by_publisher,false,en_US;Pack;100 coins,true,2000000,"
        ]).concat(iTunesHeader).concat([
            "[SKU]\tnoads_product\tnoads_product\tNon-Consumable\tyes\t[PRICE TIER]\tNo Ads\tRemoves ads\tnow",
            "[SKU]\tpotion\tpotion\tConsumable\tyes\t[PRICE TIER]\tPotion\tHeals\tnow",
            "[SKU]\todd\todd\tConsumable\tyes\t[PRICE TIER]\tCoins, gold; shiny\t\"Tab\there \"\"quoted\"\"\"\tnow",
            "[SKU]\tpack100\tpack100\tConsumable\tyes\t[PRICE TIER]\tPack\t100 coins\tnow",
            "", "(Skipped 2 subscriptions.)",
            "================================================================================"])
        compare(pluginTest.warnings(), expected)
    }

    function test_emptyProductLists() {
        var empty = Qt.createQmlObject("import OrvixPlugins 1.0\nStore {}", testCase)
        pluginTest.clearWarnings()
        empty.printStoreProductLists()
        compare(pluginTest.warnings(), googlePlayHeader.concat(iTunesHeader).concat(
                    ["", "(Skipped 0 subscriptions.)",
                     "================================================================================"]))
        empty.destroy()
    }

    function test_balancesOnThisPlatform() {
        compare(store.getItemBalance("coins"), -1)
        compare(store.getItemBalance("unknown"), -1)
        compare(store.giveItem("coins"), false)
        compare(store.takeItem("coins", 5), false)
        compare(coins.balance, 0)
        coins.setBalance(7)
        compare(coins.balance, 7)
        compare(store.getItemBalance("coins"), -1)
    }

    function test_lifetimeGood() {
        var events = []
        var purchased = function (value) { events.push("purchased " + value) }
        var balance = function (value) { events.push("balance " + value) }
        noAds.purchasedChanged.connect(purchased)
        noAds.balanceChanged.connect(balance)
        noAds.setPurchased(true)
        noAds.setPurchased(true)
        noAds.setPurchased(false)
        compare(events, ["purchased true", "balance 1", "purchased false", "balance 0"])
        noAds.purchasedChanged.disconnect(purchased)
        noAds.balanceChanged.disconnect(balance)
    }

    function test_changeSignals() {
        var amount = spy(pack, "currencyAmountChanged")
        pack.currencyAmount = 100
        pack.currencyAmount = 200
        compare(amount.count, 1)
        noAdsPurchase.productId = "other"
        noAdsPurchase.price = 1
        noAdsPurchase.productId = "noads_product"
        noAdsPurchase.price = 0.99
        compare(noAdsPurchase.productId, "noads_product")
    }

    // Callers may listen to either spelling of the cancel signal.
    function test_cancelSignals() {
        var canceled = spy(store, "storePurchaseCanceled")
        var cancelled = spy(store, "storePurchaseCancelled")
        store.storePurchaseCanceled("noads")
        compare(canceled.count, 1)
        compare(cancelled.count, 1)
        compare(cancelled.signalArguments[0][0], "noads")
    }
}
