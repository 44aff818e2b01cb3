import QtQuick 2.12
import Zento 3.0

// FirebaseDatabase writes and reads values of a Firebase realtime database and reports changes
// of the keys it listens to. The Firebase project's keys and the database's address are
// settings of this example, empty by default; the page shows what the item reports.
App {
    id: app
    objectName: "firebasedatabase-basic"

    // Settings of the example: your Firebase project.
    property string firebaseApiKey: ""
    property string firebaseApplicationId: ""
    property string firebaseProjectId: ""
    property string firebaseDatabaseUrl: ""

    property var reports: ["No request yet."]

    function report(line) {
        reports = [line].concat(reports).slice(0, 5)
    }

    FirebaseDatabase {
        id: database
        config: FirebaseConfig {
            apiKey: app.firebaseApiKey
            applicationId: app.firebaseApplicationId
            projectId: app.firebaseProjectId
            databaseUrl: app.firebaseDatabaseUrl
        }
        realtimeValueKeys: ["public/message"]
        onFirebaseReady: app.report("Database ready.")
        onWriteCompleted: app.report(success ? "Saved." : "Saving failed: " + message)
        onReadCompleted: app.report(success ? key + " = " + JSON.stringify(value) : "Reading " + key + " failed: " + value)
        onRealtimeValueChanged: app.report(success ? key + " changed to " + JSON.stringify(value) : "Listening failed: " + value)
    }

    NavigationStack {
        Page {
            title: "FirebaseDatabase"

            Column {
                anchors.centerIn: parent
                width: parent.width - dp(32)
                spacing: dp(10)

                AppTextField { id: messageField; width: parent.width; placeholderText: "A message for public/message" }
                Row {
                    spacing: dp(8)
                    AppButton {
                        text: "Save"
                        onClicked: {
                            database.setValue("public/message", messageField.text)
                            app.report("Sent " + JSON.stringify(messageField.text) + " to public/message.")
                        }
                    }
                    AppButton {
                        text: "Read"
                        onClicked: {
                            database.getValue("public/message")
                            app.report("Asked for public/message.")
                        }
                    }
                }
                AppText {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    font.bold: true
                    text: database.platformSupported ? "Connected to the project's database."
                                                     : "This platform has no Firebase service: requests get no answer here."
                }
                Repeater {
                    model: app.reports
                    AppText { width: parent.width; wrapMode: Text.WordWrap; color: Theme.secondaryTextColor; text: modelData }
                }
            }
        }
    }
}
