import QtQuick 2.12
import Zento 3.0

// An AdMobBanner shows a banner ad at the bottom of the page. The ad unit id is a setting of
// this example, empty by default; the test devices get test ads only.
App {
    id: app
    objectName: "admobbanner-basic"

    // Settings of the example: your AdMob banner ad unit and test device ids.
    property string bannerAdUnitId: ""
    property var testDeviceIds: []

    property string adState: "waiting for an ad"

    NavigationStack {
        Page {
            title: "AdMobBanner"

            AppText {
                anchors.centerIn: parent
                width: parent.width - dp(32)
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                text: !banner.platformSupported ? "This platform shows no AdMob ads."
                      : app.bannerAdUnitId === "" ? "Set bannerAdUnitId to show your banner."
                      : "Banner: " + app.adState
            }

            AdMobBanner {
                id: banner
                anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter }
                adUnitId: app.bannerAdUnitId
                testDeviceIds: app.testDeviceIds
                banner: AdMobBanner.Smart
                onAdReceived: app.adState = "received"
                onAdFailedToReceive: app.adState = "no ad available"
                onAdOpened: app.adState = "opened"
            }
        }
    }
}
