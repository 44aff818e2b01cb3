import QtQuick 2.12
import Qt.labs.settings 1.0 as Labs
import Zento 3.0

// A DownloadableResource fetches a file from the address in the example's settings (empty at
// first) into the app's data folder; its status and progress are shown, and it can be removed.
App {
    Labs.Settings {
        id: settings
        category: "downloadableresource-example"
        property alias source: sourceField.text
    }

    DownloadableResource {
        id: resource
        source: sourceField.text
        storageLocation: FileUtils.AppDataLocation
        storageName: "downloaded-resource"
        extractAsPackage: false
        onDownloadFinished: message.text = error === DownloadableResource.NoError
                            ? "Stored in " + storageLocationDisplayName
                            : "Download failed (error " + error + ")"
    }

    NavigationStack {
        Page {
            title: "DownloadableResource"

            Column {
                anchors.fill: parent
                anchors.margins: dp(16)
                spacing: dp(12)

                AppTextField {
                    id: sourceField
                    width: parent.width
                    placeholderText: "https://example.org/file.zip"
                }
                AppText { text: "Status: " + resource.statusText }
                Rectangle {
                    width: parent.width
                    height: dp(8)
                    color: "#e0e0e0"
                    Rectangle {
                        width: parent.width * resource.progress / 100
                        height: parent.height
                        color: Theme.colors.tintColor
                    }
                }
                Row {
                    spacing: dp(8)
                    AppButton {
                        text: "Download"
                        enabled: sourceField.text !== "" && resource.status !== DownloadableResource.Downloading
                        onClicked: resource.download()
                    }
                    AppButton {
                        text: "Remove"
                        enabled: resource.available
                        onClicked: resource.remove()
                    }
                }
                AppText { id: message; width: parent.width; wrapMode: Text.WordWrap }
            }
        }
    }
}
