import QtQuick 2.12
import Zento 3.0

// A Store sells in-app purchases: a lifetime good that removes ads and a pack of coins bought
// with real money, each with a StorePurchase that names its product in the app stores, and a
// good bought with the coins. The store secret and Android key are settings of this example.
App {
    id: app
    objectName: "store-basic"

    // Settings of the example: your store secret and Google Play public key.
    property string storeSecret: ""
    property string androidPublicKey: ""

    property string lastEvent: ""

    Store {
        id: store
        version: 1
        secret: app.storeSecret
        androidPublicKey: app.androidPublicKey

        currencies: [
            Currency { id: coins; itemId: "coins"; name: "Coins" }
        ]
        currencyPacks: [
            CurrencyPack {
                id: coinPack
                itemId: "coins_100"
                name: "100 Coins"
                currencyId: coins.itemId
                currencyAmount: 100
                purchaseType: StorePurchase { productId: "com.example.coins100"; price: 0.99 }
            }
        ]
        goods: [
            LifetimeGood {
                id: noAds
                itemId: "noads"
                name: "No Ads"
                description: "Removes all ads"
                purchaseType: StorePurchase { productId: "com.example.noads"; price: 1.99 }
            },
            SingleUseGood {
                id: potion
                itemId: "potion"
                name: "Potion"
                purchaseType: VirtualPurchase { itemId: coins.itemId; amount: 25 }
            }
        ]

        onItemPurchased: app.lastEvent = "Bought " + itemId
        onStorePurchaseCancelled: app.lastEvent = "Purchase of " + itemId + " cancelled"
    }

    NavigationStack {
        Page {
            title: "Store"

            Column {
                anchors.centerIn: parent
                width: parent.width - dp(32)
                spacing: dp(10)

                AppText { text: "Coins: " + coins.balance + "   Potions: " + potion.balance + "   Ads: " + (noAds.purchased ? "off" : "on") }
                AppButton { text: "Buy 100 coins"; onClicked: store.buyItem(coinPack.itemId) }
                AppButton { text: "Remove ads"; enabled: !noAds.purchased; onClicked: store.buyItem(noAds.itemId) }
                AppButton { text: "Buy a potion for 25 coins"; enabled: coins.balance >= 25; onClicked: store.buyItem(potion.itemId) }
                AppButton { text: "Restore purchases"; flat: true; onClicked: store.restoreAllTransactions() }
                AppText {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    color: Theme.secondaryTextColor
                    text: store.supported ? app.lastEvent : "This platform has no app store."
                }
            }
        }
    }
}
