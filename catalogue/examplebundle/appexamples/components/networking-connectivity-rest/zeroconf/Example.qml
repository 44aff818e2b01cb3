import QtQuick 2.12
import Zento 3.0

// ZeroConf looks for services of a type announced in the local network and lists them; where
// the platform has no service discovery, its answer is shown instead.
App {
    id: app
    property string status: "Not searching"

    ListModel { id: services }

    Connections {
        target: ZeroConf
        function onNetworkServiceDiscovered(serviceData) {
            services.append({ name: String(serviceData.name), host: String(serviceData.hostName) })
        }
        function onNetworkServiceDiscoveryFailed(errorData) {
            app.status = errorData.errorText
        }
    }

    NavigationStack {
        Page {
            title: "Network Service Discovery"

            Column {
                id: form
                width: parent.width
                padding: dp(16)
                spacing: dp(8)
                AppTextField {
                    id: typeField
                    width: parent.width - dp(32)
                    text: "_http._tcp"
                }
                AppButton {
                    text: ZeroConf.networkServiceDiscoveryActive ? "Stop" : "Search"
                    onClicked: {
                        if (ZeroConf.networkServiceDiscoveryActive) {
                            ZeroConf.stopNetworkServiceDiscovery()
                        } else {
                            services.clear()
                            app.status = "Searching for " + typeField.text
                            ZeroConf.startNetworkServiceDiscovery(typeField.text)
                        }
                    }
                }
                AppText { width: parent.width - dp(32); wrapMode: Text.WordWrap; text: app.status }
            }

            AppListView {
                // A list fills its page by default; this one keeps below the form.
                anchors.fill: undefined
                anchors.top: form.bottom
                anchors.bottom: parent.bottom
                width: parent.width
                model: services
                delegate: SimpleRow { text: name; detailText: host }
            }
        }
    }
}
