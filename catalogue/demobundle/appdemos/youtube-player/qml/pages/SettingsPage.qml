import QtQuick 2.12
import Zento 3.0

// The video service: the data interface's address, the API key (kept in the keychain) and the
// channel, and the web player's two addresses. All empty by default.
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

        AppText {
            text: "Data interface"
            font.bold: true
        }
        AppTextField {
            id: addressField
            objectName: "dataApiAddressInput"
            width: parent.width
            placeholderText: "Address of the data interface"
            text: app.settingValue("address")
            inputMethodHints: Qt.ImhUrlCharactersOnly
        }
        AppTextField {
            id: keyField
            objectName: "apiKeyInput"
            width: parent.width
            placeholderText: "API key"
            text: app.apiKey
            echoMode: TextInput.Password
        }
        AppTextField {
            id: channelField
            objectName: "channelInput"
            width: parent.width
            placeholderText: "Channel id"
            text: app.settingValue("channel")
        }

        AppText {
            text: "Web player (group \"videoPlayer\")"
            font.bold: true
        }
        AppTextField {
            id: pageBaseField
            objectName: "pageBaseUrlInput"
            width: parent.width
            placeholderText: "pageBaseUrl"
            text: app.playerSettings.pageBaseUrl
        }
        AppTextField {
            id: playerApiField
            objectName: "playerApiUrlInput"
            width: parent.width
            placeholderText: "playerApiUrl"
            text: app.playerSettings.playerApiUrl
        }

        AppButton {
            objectName: "saveSettingsButton"
            text: "Save"
            onClicked: {
                app.playerSettings.pageBaseUrl = pageBaseField.text.trim()
                app.playerSettings.playerApiUrl = playerApiField.text.trim()
                app.saveSettings(addressField.text, keyField.text, channelField.text)
                savedNote.visible = true
            }
        }
        AppText {
            id: savedNote
            objectName: "settingsSaved"
            visible: false
            text: app.connected ? "Saved: the playlists come from the video service."
                                : "Saved: the demo shows its sample channel."
        }
    }
}
