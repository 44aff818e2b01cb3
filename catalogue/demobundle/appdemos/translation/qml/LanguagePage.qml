import QtQuick 2.12
import Zento 3.0

// The texts append translation.language (always empty): its change signal on every selection
// has them translated again.
Page {
    id: page
    title: qsTr("Translation") + translation.language

    readonly property var languages: [
        { "file": "en_EN", "name": "English", "flag": "en" },
        { "file": "de_DE", "name": "Deutsch", "flag": "de" },
        { "file": "fr_FR", "name": "Français", "flag": "fr" }
    ]

    Column {
        anchors.centerIn: parent
        width: parent.width - dp(40)
        spacing: dp(16)

        AppText {
            objectName: "greeting"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: sp(28)
            font.bold: true
            text: qsTr("Hello!") + translation.language
        }
        AppText {
            objectName: "explanation"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: qsTr("Choose a language below. Every text of this page changes at once, without a restart.")
                  + translation.language
        }
        AppText {
            objectName: "activeLanguage"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            color: Theme.secondaryTextColor
            text: qsTr("Active language: %1").arg(translation.activeLanguage || "-") + translation.language
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: dp(12)

            Repeater {
                model: page.languages
                delegate: Column {
                    spacing: dp(6)
                    Image {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: dp(60)
                        height: dp(40)
                        source: Qt.resolvedUrl("../assets/flags/" + modelData.flag + ".png")
                        opacity: translation.activeLanguage === modelData.file ? 1 : 0.4
                    }
                    AppButton {
                        objectName: "language_" + modelData.file
                        text: modelData.name
                        flat: translation.activeLanguage !== modelData.file
                        onClicked: translation.selectLanguage(modelData.file)
                    }
                }
            }
        }
    }
}
