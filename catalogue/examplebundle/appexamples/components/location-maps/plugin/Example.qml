import QtQuick 2.12
import QtLocation 5.12
import QtPositioning 5.12
import Zento 3.0

// A Plugin chooses the map service; the list shows the services installed here, and choosing
// one shows what it supports.
App {
    id: app
    property string chosen: "itemsoverlay"

    Plugin {
        id: probe
    }

    Plugin {
        id: chosenPlugin
        name: app.chosen
    }

    NavigationStack {
        Page {
            title: "Plugin"

            AppText {
                id: summary
                width: parent.width
                padding: dp(16)
                wrapMode: Text.WordWrap
                text: "\"" + chosenPlugin.name + "\": maps "
                      + (chosenPlugin.supportsMapping() ? "yes" : "no") + ", geocoding "
                      + (chosenPlugin.supportsGeocoding() ? "yes" : "no") + ", routing "
                      + (chosenPlugin.supportsRouting() ? "yes" : "no") + ", places "
                      + (chosenPlugin.supportsPlaces() ? "yes" : "no")
            }

            AppListView {
                // A list fills its page by default; this one keeps below the form.
                anchors.fill: undefined
                anchors.top: summary.bottom
                anchors.bottom: parent.bottom
                width: parent.width
                model: probe.availableServiceProviders
                delegate: SimpleRow {
                    text: modelData
                    detailText: modelData === app.chosen ? "chosen" : ""
                    onSelected: app.chosen = modelData
                }
            }
        }
    }
}
