import QtQuick 2.12
import Zento 3.0

// An AdMobRewardedVideo is a video ad that the user chooses to watch for a reward; the reward
// arrives with its type and amount. The ad unit id is a setting of this example, empty by default.
App {
    id: app
    objectName: "admobrewardedvideo-basic"

    // Setting of the example: your AdMob rewarded video ad unit id.
    property string rewardedAdUnitId: ""

    property int coins: 0
    property bool videoLoaded: false

    AdMobRewardedVideo {
        id: rewardedVideo
        adUnitId: app.rewardedAdUnitId
        onRewardedVideoReceived: app.videoLoaded = true
        onRewardedVideoRewarded: app.coins += amount
        onRewardedVideoClosed: {
            app.videoLoaded = false
            loadRewardedVideo()
        }
        onPluginLoaded: if (app.rewardedAdUnitId !== "") loadRewardedVideo()
    }

    NavigationStack {
        Page {
            title: "AdMobRewardedVideo"

            Column {
                anchors.centerIn: parent
                spacing: dp(12)

                AppText { text: "Coins: " + app.coins; font.pixelSize: sp(28) }
                AppButton {
                    text: "Watch a video for coins"
                    enabled: app.videoLoaded
                    onClicked: rewardedVideo.showRewardedVideoIfLoaded()
                }
                AppText {
                    color: Theme.secondaryTextColor
                    text: !rewardedVideo.platformSupported ? "This platform shows no AdMob ads."
                          : app.rewardedAdUnitId === "" ? "Set rewardedAdUnitId."
                          : app.videoLoaded ? "A video is ready." : "Loading a video..."
                }
            }
        }
    }
}
