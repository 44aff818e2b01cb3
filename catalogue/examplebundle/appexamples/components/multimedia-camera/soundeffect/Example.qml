import QtQuick 2.12
import Zento 3.0

// A SoundEffect plays a short sound with little delay, for clicks and game events; it keeps
// the sound loaded and can play it again while it still sounds.
App {
    id: app
    objectName: "soundeffect-basic"

    property int coins: 0

    SoundEffect { id: clickSound; source: "click.wav" }
    SoundEffect { id: coinSound; source: "coin.wav"; volume: 0.7 }

    NavigationStack {
        Page {
            title: "SoundEffect"

            Column {
                anchors.centerIn: parent
                spacing: dp(16)

                AppText { anchors.horizontalCenter: parent.horizontalCenter; text: "Coins: " + app.coins; font.pixelSize: sp(28) }
                AppButton {
                    anchors.horizontalCenter: parent.horizontalCenter
                    objectName: "collectButton"
                    text: "Collect a coin"
                    onClicked: {
                        app.coins++
                        coinSound.play()
                    }
                }
                AppButton {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Click"
                    flat: true
                    onClicked: clickSound.play()
                }
            }
        }
    }
}
