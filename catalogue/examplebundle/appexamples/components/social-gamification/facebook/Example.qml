import QtQuick 2.12
import Zento 3.0

// Facebook opens a session with read permissions; once it is open the example asks the Graph
// API for the user's name and picture. The Facebook app id is a setting of this example,
// empty by default; the page shows the session's state as the item reports it.
App {
    id: app
    objectName: "facebook-basic"

    // Setting of the example: your Facebook app's id.
    property string facebookAppId: ""

    property string userName: ""
    property url pictureUrl: ""
    property string status: "Not signed in."

    readonly property var stateNames: ["no session", "open", "closed", "failed", "opening", "permission denied"]

    Facebook {
        id: facebook
        appId: app.facebookAppId
        readPermissions: ["public_profile", "email"]
        onSessionOpened: {
            app.status = "Signed in."
            getGraphRequest("me", { "fields": "name,picture" })
        }
        onOpenSessionFailed: app.status = "Sign-in failed: " + reason
        onGetGraphRequestFinished: {
            if (resultState !== Facebook.ResultOk) {
                app.status = "The request for " + graphPath + " failed."
                return
            }
            var me = JSON.parse(result)
            app.userName = me.name || ""
            app.pictureUrl = me.picture && me.picture.data ? me.picture.data.url : ""
        }
    }

    NavigationStack {
        Page {
            title: "Facebook"

            Column {
                anchors.centerIn: parent
                width: parent.width - dp(32)
                spacing: dp(12)

                AppImage {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: dp(72); height: width
                    source: app.pictureUrl
                    visible: app.pictureUrl.toString() !== ""
                }
                AppText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: app.userName !== "" ? app.userName : "Who are you?"
                    font.bold: true
                }
                AppButton {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: facebook.sessionState === Facebook.SessionOpened ? "Sign out" : "Sign in with Facebook"
                    onClicked: {
                        if (facebook.sessionState === Facebook.SessionOpened) {
                            facebook.closeSession()
                            app.userName = ""
                            app.pictureUrl = ""
                            app.status = "Signed out."
                        } else {
                            app.status = "Opening a session…"
                            facebook.openSession()
                        }
                    }
                }
                AppText { width: parent.width; wrapMode: Text.WordWrap; text: app.status }
                AppText {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    color: Theme.secondaryTextColor
                    text: "Session: " + app.stateNames[facebook.sessionState]
                          + (facebook.platformSupported ? "" : ". This platform has no Facebook service.")
                }
            }
        }
    }
}
