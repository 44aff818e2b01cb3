import QtQuick 2.12
import Zento 3.0

// FirebaseAuth registers and signs in users with e-mail and password. The Firebase project's
// keys are settings of this example, empty by default; the page shows what the item reports.
App {
    id: app
    objectName: "firebaseauth-basic"

    // Settings of the example: your Firebase project's keys.
    property string firebaseApiKey: ""
    property string firebaseApplicationId: ""
    property string firebaseProjectId: ""

    property string lastResult: "No request yet."

    FirebaseAuth {
        id: auth
        config: FirebaseConfig {
            apiKey: app.firebaseApiKey
            applicationId: app.firebaseApplicationId
            projectId: app.firebaseProjectId
        }
        onUserRegistered: app.lastResult = (success ? "Registered: " : "Registration failed: ") + message
        onLoggedIn: app.lastResult = (success ? "Signed in: " : "Sign-in failed: ") + message
    }

    NavigationStack {
        Page {
            title: "FirebaseAuth"

            Column {
                anchors.centerIn: parent
                width: parent.width - dp(32)
                spacing: dp(10)

                AppText {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: auth.authenticated ? "Signed in as " + (auth.email || "an anonymous user")
                                             : "Not signed in"
                }
                AppTextField { id: email; width: parent.width; placeholderText: "E-mail"; inputMode: inputModeEmail }
                AppTextField { id: password; width: parent.width; placeholderText: "Password"; inputMode: inputModePassword }
                Row {
                    spacing: dp(8)
                    AppButton {
                        text: "Register"
                        enabled: email.text !== "" && password.text !== ""
                        onClicked: auth.registerUser(email.text, password.text)
                    }
                    AppButton {
                        text: auth.authenticated ? "Sign out" : "Sign in"
                        onClicked: auth.authenticated ? auth.logoutUser() : auth.loginUser(email.text, password.text)
                    }
                }
                AppText {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    color: Theme.secondaryTextColor
                    text: (auth.platformSupported ? "" : "This platform has no Firebase service. ")
                          + app.lastResult
                }
            }
        }
    }
}
