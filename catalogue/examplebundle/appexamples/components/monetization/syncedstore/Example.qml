import QtQuick 2.12
import Zento 3.0

// SyncedStore is a Store whose balances are kept in a WebStorage at the game network, so that
// coins and goods follow the user to every device. In test mode (the default on desktop
// platforms) no app store is asked: coins are given for free and goods bought with them. The
// game's id, secret and the game network's address are settings of this example.
App {
    id: app
    objectName: "syncedstore-basic"

    // Settings of the example: your game's id and secret and the game network's address.
    property int gameId: 0
    property string gameSecret: ""
    property string gameNetworkUrl: ""

    property string lastEvent: ""

    ZentoGameNetwork {
        id: gameNetwork
        gameId: app.gameId
        secret: app.gameSecret
        hostingUrl: app.gameNetworkUrl
        autoLogin: app.gameId > 0 && app.gameNetworkUrl !== ""
    }

    SyncedStore {
        id: store

        currencies: [
            Currency { id: coins; itemId: "coins"; name: "Coins" }
        ]
        goods: [
            SingleUseGood {
                id: potion
                itemId: "potion"
                name: "Potion"
                purchaseType: VirtualPurchase { itemId: coins.itemId; amount: 25 }
            },
            SingleUsePackGood {
                id: potionPack
                itemId: "potion_pack"
                name: "5 Potions"
                goodItemId: potion.itemId
                amount: 5
                purchaseType: VirtualPurchase { itemId: coins.itemId; amount: 100 }
            }
        ]

        onItemPurchased: app.lastEvent = "Bought " + itemId
        onCurrencyBalanceChanged: app.lastEvent = amountAdded + " " + itemId + ", now " + balance
    }

    NavigationStack {
        Page {
            title: "SyncedStore"

            Column {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                anchors.margins: dp(16)
                spacing: dp(10)

                AppText { text: "Coins: " + coins.balance + "   Potions: " + potion.balance }
                AppButton { text: "Get 50 coins"; onClicked: store.giveItem(coins.itemId, 50) }
                AppButton { text: "Buy a potion for 25 coins"; onClicked: store.buyItem(potion.itemId) }
                AppButton { text: "Buy 5 potions for 100 coins"; onClicked: store.buyItem(potionPack.itemId) }
                AppButton { text: "Drink a potion"; onClicked: store.takeItem(potion.itemId) }
                AppButton { text: "Start over"; flat: true; visible: store.testMode; onClicked: store.resetTestMode() }
                AppText {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    color: Theme.secondaryTextColor
                    text: app.lastEvent + (store.inServerSync ? "" : "\nBalances wait for the game network.")
                }
            }
        }
    }
}
