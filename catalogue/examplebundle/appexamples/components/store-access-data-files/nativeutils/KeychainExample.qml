import QtQuick 2.12
import Zento 3.0

// NativeUtils keeps secrets such as tokens and passwords in the device keychain, not in plain
// settings: "Save" stores the text under a name, "Read" fetches it back, "Clear" removes it.
App {
    id: app
    objectName: "nativeutils-keychain"

    // The name the secret is kept under.
    readonly property string secretName: "example-api-token"
    property string lastRead: ""
    property string status: "Nothing read yet."

    function readSecret() {
        lastRead = nativeUtils.getKeychainValue(secretName)
        status = lastRead !== "" ? "Read " + lastRead.length + " characters from the keychain."
                                 : "The keychain holds no \"" + secretName + "\"."
    }

    NavigationStack {
        Page {
            title: "Keychain"

            Column {
                anchors.centerIn: parent
                width: parent.width - dp(32)
                spacing: dp(12)

                AppTextField {
                    id: secretField
                    width: parent.width
                    placeholderText: "A secret, e.g. an API token"
                    inputMode: inputModePassword
                }
                Row {
                    spacing: dp(8)
                    AppButton {
                        text: "Save"
                        enabled: secretField.text !== ""
                        onClicked: {
                            nativeUtils.setKeychainValue(app.secretName, secretField.text)
                            secretField.text = ""
                            app.status = "Saved in the keychain."
                        }
                    }
                    AppButton { text: "Read"; onClicked: app.readSecret() }
                    AppButton {
                        text: "Clear"
                        onClicked: {
                            nativeUtils.clearKeychainValue(app.secretName)
                            app.lastRead = ""
                            app.status = "Removed from the keychain."
                        }
                    }
                }
                AppText { width: parent.width; wrapMode: Text.WordWrap; text: app.status }
                AppText {
                    width: parent.width
                    wrapMode: Text.WrapAnywhere
                    color: Theme.secondaryTextColor
                    text: app.lastRead !== "" ? "Value: " + app.lastRead : ""
                }
            }
        }
    }
}
