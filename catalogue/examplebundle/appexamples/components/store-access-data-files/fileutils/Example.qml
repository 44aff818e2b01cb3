import QtQuick 2.12
import Zento 3.0

// FileUtils writes text to a file in the app's writable folder, reads it back, lists the
// folder's text files and removes the file.
App {
    id: app
    readonly property string fileName: "fileutils-example.txt"
    property var files: []

    function refresh() {
        files = fileUtils.listFiles(fileUtils.getUrlByAddingSchemeToFilename(
                                        fileUtils.defaultWritablePath()), ["*.txt"])
    }

    Component.onCompleted: refresh()

    NavigationStack {
        Page {
            title: "FileUtils"

            Column {
                anchors.fill: parent
                anchors.margins: dp(16)
                spacing: dp(10)
                AppText {
                    width: parent.width
                    wrapMode: Text.WrapAnywhere
                    font.pixelSize: sp(12)
                    text: "Folder: " + fileUtils.defaultWritablePath()
                }
                AppTextField { id: content; width: parent.width; text: "Hello file" }
                Row {
                    spacing: dp(8)
                    AppButton {
                        text: "Write"
                        onClicked: {
                            result.text = fileUtils.writeFile(app.fileName, content.text)
                                    ? "Written" : "Could not write"
                            app.refresh()
                        }
                    }
                    AppButton {
                        text: "Read"
                        onClicked: {
                            var path = fileUtils.defaultWritablePath() + "/" + app.fileName
                            result.text = fileUtils.existsFile(path)
                                    ? "Read: " + fileUtils.readFile(path) : "No file yet"
                        }
                    }
                    AppButton {
                        text: "Remove"
                        onClicked: {
                            result.text = fileUtils.removeFile(app.fileName) ? "Removed" : "Nothing to remove"
                            app.refresh()
                        }
                    }
                }
                AppText { id: result; text: "Write some text first." }
                AppText { text: "Text files: " + (app.files.length ? app.files.join(", ") : "none") }
            }
        }
    }
}
