import QtQuick 2.12
import QtLocation 5.12
import QtPositioning 5.12
import Qt.labs.settings 1.0 as Labs
import Zento 3.0

// A PlaceSearchModel looks for places near a coordinate with the places service of the plugin
// named in the settings (none by default); results or the service's answer are listed.
App {
    Labs.Settings {
        id: settings
        category: "placesearchmodel-example"
        property string placesPlugin: ""
    }

    Plugin {
        id: places
        name: settings.placesPlugin !== "" ? settings.placesPlugin : "itemsoverlay"
    }

    PlaceSearchModel {
        id: searchModel
        plugin: places
        searchArea: QtPositioning.circle(QtPositioning.coordinate(48.2082, 16.3738), 2000)
    }

    NavigationStack {
        Page {
            title: "PlaceSearchModel"

            Column {
                id: form
                width: parent.width
                padding: dp(16)
                spacing: dp(8)
                AppTextField {
                    id: term
                    width: parent.width - dp(32)
                    text: "coffee"
                }
                AppButton {
                    text: "Search nearby"
                    onClicked: {
                        searchModel.searchTerm = term.text
                        searchModel.update()
                    }
                }
                AppText {
                    width: parent.width - dp(32)
                    wrapMode: Text.WordWrap
                    text: searchModel.status === PlaceSearchModel.Error
                          ? "Search failed: " + searchModel.errorString()
                          : searchModel.count + " places found with \"" + places.name + "\""
                }
            }

            AppListView {
                // A list fills its page by default; this one keeps below the form.
                anchors.fill: undefined
                anchors.top: form.bottom
                anchors.bottom: parent.bottom
                width: parent.width
                model: searchModel
                delegate: SimpleRow {
                    text: type === PlaceSearchModel.PlaceResult ? place.name : title
                }
            }
        }
    }
}
