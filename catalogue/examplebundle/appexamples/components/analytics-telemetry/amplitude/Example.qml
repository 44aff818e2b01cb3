import QtQuick 2.12
import Zento 3.0

// Amplitude records what users do as named events with properties. The API key and the
// address events go to are settings of this example, empty by default: the item is created
// once both are set, and until then the page counts the events it would send.
App {
    id: app
    objectName: "amplitude-basic"

    // Settings of the example: your Amplitude API key and the address events are sent to.
    property string amplitudeApiKey: ""
    property string amplitudeServerUrl: ""

    property int events: 0

    Loader {
        id: amplitudeLoader
        active: app.amplitudeApiKey !== "" && app.amplitudeServerUrl !== ""
        sourceComponent: Amplitude {
            apiKey: app.amplitudeApiKey
            serverUrl: app.amplitudeServerUrl
            userProperties: { "plan": "free" }
            Component.onCompleted: logEvent("App started")
        }
    }

    function track(name, properties) {
        if (amplitudeLoader.item)
            amplitudeLoader.item.logEvent(name, properties)
        events++
    }

    NavigationStack {
        Page {
            title: "Amplitude"

            Column {
                anchors.centerIn: parent
                width: parent.width - dp(32)
                spacing: dp(12)

                AppButton { objectName: "addToCartButton"; text: "Add to cart"; onClicked: app.track("Add to cart", { "item": "Coffee", "price": 2.5 }) }
                AppButton { text: "Open settings"; onClicked: app.track("Open settings", {}) }
                AppText { text: "Events logged: " + app.events }
                AppText {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    color: Theme.secondaryTextColor
                    text: amplitudeLoader.item ? "Events go to " + app.amplitudeServerUrl
                                               : "Set amplitudeApiKey and amplitudeServerUrl to send the events."
                }
            }
        }
    }
}
