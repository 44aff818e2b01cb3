import QtQuick 2.12
import Zento 3.0

// Sign in with Apple: the button starts signing in, and the page shows what the item reports
// on this platform: whether signing in is available, and the signed-in user.
App {
    id: app
    objectName: "apple-signin-basic"

    property string status: ""

    NavigationStack {
        Page {
            title: "Sign in with Apple"

            Column {
                anchors.centerIn: parent
                width: parent.width - dp(40)
                spacing: dp(16)

                AppleSignInButton {
                    id: button
                    anchors.horizontalCenter: parent.horizontalCenter
                }
                AppText {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignHCenter
                    text: !button.appleSignIn.isAvailable
                          ? "Sign in with Apple is not available on this platform."
                          : button.appleSignIn.isSignedIn
                            ? "Signed in as " + (button.appleSignIn.userName || button.appleSignIn.userId)
                            : "Not signed in."
                }
                AppText {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignHCenter
                    color: Theme.secondaryTextColor
                    text: app.status
                }
            }

            Connections {
                target: button.appleSignIn
                function onSignInCompleted() { app.status = "Sign-in completed." }
                function onSignInFailed(message) { app.status = "Sign-in failed: " + message }
            }
        }
    }
}
