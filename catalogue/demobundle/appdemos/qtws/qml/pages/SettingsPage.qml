import QtQuick 2.12
import Zento 3.0

// Reminders, and the addresses of the game network and the multiplayer server (empty by
// default: then the contact page shows sample content).
FlickablePage {
    id: page
    title: "Settings"

    flickable.contentHeight: column.height + dp(32)

    Column {
        id: column
        x: dp(16)
        y: dp(16)
        width: parent.width - dp(32)
        spacing: dp(8)

        Row {
            spacing: dp(12)
            AppSwitch {
                objectName: "remindersSwitch"
                anchors.verticalCenter: parent.verticalCenter
                checked: app.settings.reminders
                onToggled: app.settings.reminders = checked
            }
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                text: "Remind me 10 minutes before my talks"
            }
        }

        AppText {
            topPadding: dp(12)
            text: "Meeting other participants"
            font.bold: true
        }
        AppTextField {
            id: networkField
            objectName: "gameNetworkUrlInput"
            width: parent.width
            placeholderText: "Game network address (gameNetworkUrl)"
            text: app.settings.gameNetworkUrl
        }
        AppTextField {
            id: gameIdField
            objectName: "gameIdInput"
            width: parent.width
            placeholderText: "Game id"
            inputMethodHints: Qt.ImhDigitsOnly
            text: app.settings.gameNetworkGameId > 0 ? app.settings.gameNetworkGameId : ""
        }
        AppTextField {
            id: secretField
            objectName: "gameSecretInput"
            width: parent.width
            placeholderText: "Game secret (kept in the keychain)"
            echoMode: TextInput.Password
            text: app.gameSecret
        }
        AppTextField {
            id: matchmakingField
            objectName: "matchmakingAddressInput"
            width: parent.width
            placeholderText: "Multiplayer server address (matchmakingServerAddress)"
            text: app.settings.matchmakingServerAddress
        }
        AppButton {
            objectName: "saveSettingsButton"
            text: "Save"
            onClicked: {
                // Without the addresses the account of the game network is forgotten.
                if (networkField.text.trim() === "" || matchmakingField.text.trim() === "")
                    contact.signOut()
                app.settings.gameNetworkUrl = networkField.text.trim()
                app.settings.gameNetworkGameId = parseInt(gameIdField.text, 10) || 0
                app.setGameSecret(secretField.text.trim())
                app.settings.matchmakingServerAddress = matchmakingField.text.trim()
                savedNote.visible = true
            }
        }
        AppText {
            id: savedNote
            objectName: "settingsSaved"
            visible: false
            text: app.contactConnected ? "Saved: the connect page can join the lounge."
                                       : "Saved: the connect page shows sample content."
        }
    }
}
