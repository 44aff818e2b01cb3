import QtQuick 2.12
import Qt.labs.settings 1.0 as Labs
import Zento 3.0

// A WebSocket connects to the server address in the example's settings (empty at first), sends
// the typed text and lists the messages that come back.
App {
    Labs.Settings {
        id: settings
        category: "websocket-example"
        property alias url: urlField.text
    }

    ListModel { id: messages }

    WebSocket {
        id: socket
        url: urlField.text
        active: false
        onTextMessageReceived: messages.insert(0, { text: "received: " + message })
        onStatusChanged: {
            if (status === WebSocket.Error)
                messages.insert(0, { text: "error: " + errorString })
        }
    }

    NavigationStack {
        Page {
            title: "WebSocket"

            Column {
                id: form
                width: parent.width
                padding: dp(16)
                spacing: dp(8)
                AppTextField {
                    id: urlField
                    width: parent.width - dp(32)
                    placeholderText: "wss://example.org/echo"
                }
                AppButton {
                    text: socket.active ? "Disconnect" : "Connect"
                    enabled: urlField.text !== ""
                    onClicked: socket.active = !socket.active
                }
                AppText {
                    text: "Status: " + ["connecting", "open", "closing", "closed", "error"][socket.status]
                }
                Row {
                    spacing: dp(8)
                    AppTextField { id: messageField; width: dp(200); text: "Hello" }
                    AppButton {
                        text: "Send"
                        enabled: socket.status === WebSocket.Open
                        onClicked: {
                            socket.sendTextMessage(messageField.text)
                            messages.insert(0, { text: "sent: " + messageField.text })
                        }
                    }
                }
            }

            AppListView {
                // A list fills its page by default; this one keeps below the form.
                anchors.fill: undefined
                anchors.top: form.bottom
                anchors.bottom: parent.bottom
                width: parent.width
                model: messages
                delegate: SimpleRow { text: model.text }
            }
        }
    }
}
