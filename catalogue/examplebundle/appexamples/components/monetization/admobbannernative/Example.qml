import QtQuick 2.12
import Zento 3.0

// An AdMobBannerNative is a banner ad in a native view that takes part in the page's layout:
// it sits between the list rows and scrolls with them. The ad unit id is a setting of this
// example, empty by default.
App {
    id: app
    objectName: "admobbannernative-basic"

    // Setting of the example: your AdMob banner ad unit id.
    property string bannerAdUnitId: ""

    property string adState: "waiting for an ad"

    NavigationStack {
        Page {
            title: "AdMobBannerNative"

            AppFlickable {
                anchors.fill: parent
                contentHeight: content.height

                Column {
                    id: content
                    width: parent.width

                    Repeater {
                        model: 3
                        SimpleRow { text: "Article " + (index + 1); detailText: "Content above the ad" }
                    }
                    AdMobBannerNative {
                        anchors.horizontalCenter: parent.horizontalCenter
                        adUnitId: app.bannerAdUnitId
                        banner: AdMobBannerNative.Smart
                        onAdReceived: app.adState = "received"
                        onAdFailedToReceive: app.adState = "no ad available: " + message
                    }
                    AppText {
                        width: parent.width
                        padding: dp(16)
                        wrapMode: Text.WordWrap
                        color: Theme.secondaryTextColor
                        text: app.bannerAdUnitId === "" ? "Set bannerAdUnitId to show your banner here."
                                                        : "Banner: " + app.adState
                    }
                    Repeater {
                        model: 3
                        SimpleRow { text: "Article " + (index + 4); detailText: "Content below the ad" }
                    }
                }
            }
        }
    }
}
