import QtQuick 2.12
import Zento 3.0

// Chartboost caches interstitial and rewarded video ads at named locations and shows them
// later. The app id and signature are settings of this example, empty by default.
App {
    id: app
    objectName: "chartboost-basic"

    // Settings of the example: your Chartboost app id and app signature.
    property string chartboostAppId: ""
    property string chartboostAppSignature: ""

    property var events: []

    function note(text) {
        events = [text].concat(events).slice(0, 5)
    }

    Chartboost {
        id: chartboost
        appId: app.chartboostAppId
        appSignature: app.chartboostAppSignature
        shouldRequestInterstitialsInFirstSession: true
        onInterstitialCached: app.note("Interstitial cached at " + location)
        onRewardedVideoCompleted: app.note("Reward earned: " + reward)
        onInterstitialFailedToLoad: app.note("No interstitial: " + error)
    }

    NavigationStack {
        Page {
            title: "Chartboost"

            Column {
                anchors.centerIn: parent
                width: parent.width - dp(32)
                spacing: dp(10)

                AppButton { text: "Cache interstitial"; onClicked: { chartboost.cacheInterstitial(Chartboost.HomeScreenLocation); app.note("Caching...") } }
                AppButton { text: "Show interstitial"; onClicked: chartboost.showInterstitial(Chartboost.HomeScreenLocation) }
                AppButton { text: "Show rewarded video"; onClicked: chartboost.showRewardedVideo(Chartboost.LevelCompleteLocation) }
                AppText {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    color: Theme.secondaryTextColor
                    text: !chartboost.platformSupported ? "This platform shows no Chartboost ads."
                          : app.chartboostAppId === "" ? "Set chartboostAppId and chartboostAppSignature."
                          : app.events.join("\n")
                }
            }
        }
    }
}
