import QtQuick 2.12
import Zento 3.0

// GoogleAnalytics sends screen views and events of a session. The property id and the
// collection address are settings of this example, empty by default: the item is created once
// both are set, and until then the page lists the hits it would send.
App {
    id: app
    objectName: "googleanalytics-basic"

    // Settings of the example: your property id ("UA-...") and the collection address.
    property string analyticsPropertyId: ""
    property string analyticsCollectionHost: ""

    property var hits: []

    Loader {
        id: analyticsLoader
        active: app.analyticsPropertyId !== "" && app.analyticsCollectionHost !== ""
        sourceComponent: GoogleAnalytics {
            propertyId: app.analyticsPropertyId
            collectionHost: app.analyticsCollectionHost
            anonymizeIp: true
        }
    }

    function screen(name) {
        if (analyticsLoader.item)
            analyticsLoader.item.logScreen(name)
        hits = hits.concat(["screen " + name])
    }

    function event(category, action) {
        if (analyticsLoader.item)
            analyticsLoader.item.logEvent(category, action)
        hits = hits.concat(["event " + category + "/" + action])
    }

    NavigationStack {
        Page {
            title: "GoogleAnalytics"
            Component.onCompleted: app.screen("Home")

            Column {
                anchors.centerIn: parent
                width: parent.width - dp(32)
                spacing: dp(12)

                AppButton { text: "View \"Products\""; onClicked: app.screen("Products") }
                AppButton { objectName: "buyButton"; text: "Press \"Buy\""; onClicked: app.event("Shop", "Buy") }
                AppText {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: "Hits: " + app.hits.join(", ")
                }
                AppText {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    color: Theme.secondaryTextColor
                    text: analyticsLoader.item ? "Sending to " + app.analyticsCollectionHost
                                               : "Set analyticsPropertyId and analyticsCollectionHost to send the hits."
                }
            }
        }
    }
}
