import QtQuick 2.12
import Qt.labs.settings 1.0 as Labs
import Zento 3.0

// HttpRequest with a JSON body, a request header and a promise: posts a small object to the
// address from the example's settings (empty at first) and lists the parsed answer's members.
App {
    id: app
    property string status: "Set an address that answers with JSON."
    property var members: []

    Labs.Settings {
        id: settings
        category: "httprequest-advanced-example"
        property alias url: urlField.text
    }

    function post() {
        app.status = "Sending..."
        HttpRequest.post(urlField.text)
            .set("Accept", "application/json")
            .send({ name: nameField.text, sentAt: new Date().toISOString() })
            .timeout(8000)
            .then(function(res) {
                app.status = "Status " + res.status
                app.members = typeof res.body === "object" ? Object.keys(res.body) : [String(res.body)]
            }, function(err) {
                app.status = "Failed (status " + err.status + "): " + err.message
                app.members = []
            })
    }

    NavigationStack {
        Page {
            title: "HttpRequest Advanced"

            Column {
                id: form
                width: parent.width
                padding: dp(16)
                spacing: dp(8)
                AppTextField {
                    id: urlField
                    width: parent.width - dp(32)
                    placeholderText: "https://example.org/echo"
                }
                AppTextField {
                    id: nameField
                    width: parent.width - dp(32)
                    text: "Zento"
                }
                AppButton {
                    text: "POST as JSON"
                    enabled: urlField.text !== ""
                    onClicked: app.post()
                }
                AppText { text: app.status }
            }

            AppListView {
                // A list fills its page by default; this one keeps below the form.
                anchors.fill: undefined
                anchors.top: form.bottom
                anchors.bottom: parent.bottom
                width: parent.width
                model: app.members
                delegate: SimpleRow { text: modelData }
            }
        }
    }
}
