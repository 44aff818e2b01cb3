import QtQuick 2.12
import Zento 3.0

// NativeUtils.share: hands a text and a link to the platform's share sheet.
App {
    id: app
    objectName: "nativeutils-share"

    property int shared: 0

    NavigationStack {
        Page {
            title: "Share"
            Column {
                anchors.centerIn: parent
                width: parent.width - dp(32)
                spacing: dp(12)
                AppTextField { id: message; width: parent.width; text: "Look at this" }
                AppTextField { id: link; width: parent.width; text: "https://example.org" }
                AppButton {
                    text: "Share"
                    icon: IconType.share
                    onClicked: {
                        nativeUtils.share(message.text, link.text)
                        app.shared++
                    }
                }
                AppText { text: "Shared " + app.shared + " times" }
            }
        }
    }
}
