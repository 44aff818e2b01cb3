import QtQuick 2.12
import Zento 3.0

// Dark mode, font size and the feed address.
Page {
    title: "Settings"
    backgroundColor: app.pageColor

    Column {
        anchors.fill: parent
        anchors.margins: dp(16)
        spacing: dp(18)

        Row {
            spacing: dp(12)
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                text: "Dark mode"
                color: app.textColor
            }
            AppSwitch {
                objectName: "darkModeSwitch"
                checked: app.darkMode
                onToggled: app.darkMode = checked
            }
        }

        AppText {
            text: "Font size: " + Math.round(app.fontScale * 100) + " %"
            color: app.textColor
            font.pixelSize: sp(16) * app.fontScale
        }
        AppSlider {
            objectName: "fontSizeSlider"
            width: parent.width
            from: 0.8
            to: 1.6
            stepSize: 0.1
            value: app.fontScale
            onMoved: app.fontScale = value
        }

        AppText {
            width: parent.width
            wrapMode: Text.WordWrap
            text: "Feed address (a JSON list of articles); empty for the sample articles."
            color: app.textColor
        }
        AppTextField {
            id: feed
            objectName: "feedAddressInput"
            width: parent.width
            inputMode: inputModeUrl
            text: app.feedAddress
            placeholderText: "http://…"
        }
        AppButton {
            objectName: "loadFeedButton"
            text: "Load feed"
            onClicked: {
                app.feedAddress = feed.text.trim()
                app.loadFeed()
            }
        }
    }
}
