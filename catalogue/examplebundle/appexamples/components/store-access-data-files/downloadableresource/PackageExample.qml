import QtQuick 2.12
import Qt.labs.settings 1.0 as Labs
import Zento 3.0

// A DownloadableResource that fetches a zip package from the address in the example's settings
// (empty at first), extracts it into app storage and shows an image from the extracted files.
App {
    Labs.Settings {
        id: settings
        category: "downloadableresource-package-example"
        property string packageUrl: ""
        property string imageInPackage: "image.png"
    }

    DownloadableResource {
        id: pack
        source: settings.packageUrl
        extractAsPackage: true
        storageLocation: FileUtils.AppDataLocation
        storageName: "example-package"
        onExtractFinished: state.text = success ? "Package extracted" : "Extraction failed"
        onDownloadFinished: if (error !== DownloadableResource.NoError) state.text = "Download failed (error " + error + ")"
    }

    NavigationStack {
        Page {
            title: "Downloadable Package"

            Column {
                anchors.fill: parent
                anchors.margins: dp(16)
                spacing: dp(12)
                AppText {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: settings.packageUrl === ""
                          ? "Set \"packageUrl\" in the example's settings to a zip package."
                          : "Package: " + settings.packageUrl
                }
                AppText { id: state; text: "Status: " + pack.statusText + " " + pack.progress + " %" }
                Row {
                    spacing: dp(8)
                    AppButton {
                        text: "Download & extract"
                        enabled: settings.packageUrl !== ""
                        onClicked: pack.download()
                    }
                    AppButton { text: "Remove"; enabled: pack.available; onClicked: pack.remove() }
                }
                AppImage {
                    width: dp(160)
                    height: dp(160)
                    fillMode: Image.PreserveAspectFit
                    source: pack.available ? pack.getExtractedFileUrl(settings.imageInPackage) : ""
                }
            }
        }
    }
}
