import QtQuick 2.12
import Qt.labs.settings 1.0 as Labs
import Zento 3.0

// HttpRequest sends a GET request to the address typed in (kept in the example's settings,
// empty at first) and shows the status and the start of the answer.
App {
    id: app
    property string result: "Type an address and send the request."

    Labs.Settings {
        id: settings
        category: "httprequest-example"
        property alias url: urlField.text
    }

    NavigationStack {
        Page {
            title: "HttpRequest"

            Column {
                anchors.fill: parent
                anchors.margins: dp(16)
                spacing: dp(12)

                AppTextField {
                    id: urlField
                    width: parent.width
                    placeholderText: "https://example.org/data.json"
                    inputMethodHints: Qt.ImhUrlCharactersOnly
                }
                AppButton {
                    text: "Send GET request"
                    enabled: urlField.text !== ""
                    onClicked: {
                        app.result = "Loading..."
                        HttpRequest.get(urlField.text).timeout(8000).end(function(err, res) {
                            if (err)
                                app.result = "Failed (status " + err.status + "): " + err.message
                            else
                                app.result = "Status " + res.status + "\n" + res.text.substring(0, 400)
                        })
                    }
                }
                AppText {
                    width: parent.width
                    wrapMode: Text.WrapAnywhere
                    text: app.result
                }
            }
        }
    }
}
