import QtQuick 2.12
import Zento 3.0

// FirebaseStorage uploads a file to the storage bucket of a Firebase project: the callback
// reports the progress, the end and the file's download address. The project's keys and its
// bucket are settings of this example, empty by default; the page shows what the item reports.
App {
    id: app
    objectName: "firebasestorage-basic"

    // Settings of the example: your Firebase project.
    property string firebaseApiKey: ""
    property string firebaseApplicationId: ""
    property string firebaseProjectId: ""
    property string firebaseStorageBucket: ""

    property real progress: 0
    property string status: "No upload yet."

    FirebaseStorage {
        id: storage
        config: FirebaseConfig {
            apiKey: app.firebaseApiKey
            applicationId: app.firebaseApplicationId
            projectId: app.firebaseProjectId
            storageBucket: app.firebaseStorageBucket
        }
    }

    function upload() {
        progress = 0
        status = "Uploading upload.txt…"
        storage.uploadFile(Qt.resolvedUrl("upload.txt"), "examples/upload-" + Date.now() + ".txt",
                           function(percent, finished, success, downloadUrl) {
                               app.progress = percent
                               if (finished)
                                   app.status = success ? "Uploaded: " + downloadUrl
                                                        : "The upload failed."
                           })
    }

    NavigationStack {
        Page {
            title: "FirebaseStorage"

            Column {
                anchors.centerIn: parent
                width: parent.width - dp(32)
                spacing: dp(12)

                AppButton { text: "Upload upload.txt"; onClicked: app.upload() }
                Rectangle {
                    width: parent.width; height: dp(8); radius: height / 2
                    color: "#e0e0e0"
                    Rectangle { width: parent.width * app.progress / 100; height: parent.height; radius: parent.radius; color: Theme.tintColor }
                }
                AppText { width: parent.width; wrapMode: Text.WrapAnywhere; text: app.status }
                AppText {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    color: Theme.secondaryTextColor
                    text: storage.platformSupported ? "" : "This platform has no Firebase storage service: uploads end at once, failed."
                }
            }
        }
    }
}
