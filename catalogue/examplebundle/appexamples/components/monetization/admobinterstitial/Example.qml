import QtQuick 2.12
import Zento 3.0

// An AdMobInterstitial is a full-screen ad shown between two steps of the app, here after every
// third level. The ad unit id is a setting of this example, empty by default.
App {
    id: app
    objectName: "admobinterstitial-basic"

    // Setting of the example: your AdMob interstitial ad unit id.
    property string interstitialAdUnitId: ""

    property int level: 1
    property string adState: "not loaded"

    AdMobInterstitial {
        id: interstitial
        adUnitId: app.interstitialAdUnitId
        onInterstitialReceived: app.adState = "loaded"
        onInterstitialFailedToReceive: app.adState = "no ad available"
        onInterstitialClosed: {
            app.adState = "shown"
            loadInterstitial()
        }
        onPluginLoaded: if (app.interstitialAdUnitId !== "") loadInterstitial()
    }

    NavigationStack {
        Page {
            title: "AdMobInterstitial"

            Column {
                anchors.centerIn: parent
                spacing: dp(12)

                AppText { text: "Level " + app.level; font.pixelSize: sp(28) }
                AppButton {
                    text: "Finish level"
                    onClicked: {
                        if (app.level % 3 === 0)
                            interstitial.showInterstitialIfLoaded()
                        app.level++
                    }
                }
                AppText {
                    color: Theme.secondaryTextColor
                    text: !interstitial.platformSupported ? "This platform shows no AdMob ads."
                          : app.interstitialAdUnitId === "" ? "Set interstitialAdUnitId."
                          : "Interstitial: " + app.adState
                }
            }
        }
    }
}
