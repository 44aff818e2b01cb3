import QtQuick 2.12
import Zento 3.0

// Sign-in and registration with e-mail and password; without the cloud settings the list is
// opened on this device only.
Page {
    id: page
    title: "Shopping List"

    property var auth
    property bool cloudConfigured: false
    property string message: ""

    signal continued

    Connections {
        target: page.auth
        function onLoggedIn(success, message) {
            page.message = success ? "" : "Sign-in failed: " + message
            if (success)
                page.continued()
        }
        function onUserRegistered(success, message) {
            page.message = success ? "Registered; sign in now." : "Registration failed: " + message
        }
    }

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - dp(40), dp(360))
        spacing: dp(12)

        Icon { anchors.horizontalCenter: parent.horizontalCenter; icon: IconType.shoppingcart; size: dp(56); color: Theme.tintColor }
        AppTextField { id: email; width: parent.width; placeholderText: "E-mail"; inputMode: inputModeEmail; enabled: page.cloudConfigured }
        AppTextField { id: password; width: parent.width; placeholderText: "Password"; inputMode: inputModePassword; enabled: page.cloudConfigured }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: dp(8)
            AppButton {
                text: "Sign in"
                enabled: page.cloudConfigured && email.text !== "" && password.text !== ""
                onClicked: page.auth.loginUser(email.text, password.text)
            }
            AppButton {
                text: "Register"
                flat: true
                enabled: page.cloudConfigured && email.text !== "" && password.text !== ""
                onClicked: page.auth.registerUser(email.text, password.text)
            }
        }
        AppButton {
            objectName: "localButton"
            anchors.horizontalCenter: parent.horizontalCenter
            flat: true
            text: "Use the list on this device"
            onClicked: page.continued()
        }
        AppText {
            width: parent.width
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            color: Theme.secondaryTextColor
            text: page.message !== "" ? page.message
                  : page.cloudConfigured ? "Sign in to share the list between your devices."
                  : "No cloud project set: fill in the settings firebaseApiKey and firebaseDatabaseUrl (and the project's ids) to keep the list in the cloud."
        }
    }
}
