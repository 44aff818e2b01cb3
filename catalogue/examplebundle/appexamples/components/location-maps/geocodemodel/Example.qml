import QtQuick 2.12
import QtLocation 5.12
import QtPositioning 5.12
import Qt.labs.settings 1.0 as Labs
import Zento 3.0

// A GeocodeModel turns an address into coordinates with the geocoding service of the plugin
// named in the settings (none by default); what the service reports is shown on screen.
App {
    Labs.Settings {
        id: settings
        category: "geocodemodel-example"
        property string geocodingPlugin: ""
    }

    Plugin {
        id: geocoding
        name: settings.geocodingPlugin !== "" ? settings.geocodingPlugin : "itemsoverlay"
    }

    GeocodeModel {
        id: geocodeModel
        plugin: geocoding
        autoUpdate: false
    }

    NavigationStack {
        Page {
            title: "GeocodeModel"

            Column {
                anchors.fill: parent
                anchors.margins: dp(16)
                spacing: dp(12)

                AppTextField {
                    id: address
                    width: parent.width
                    text: "Stephansplatz 1, Vienna"
                    placeholderText: "Address"
                }
                AppButton {
                    text: "Find coordinates"
                    onClicked: {
                        geocodeModel.query = address.text
                        geocodeModel.update()
                    }
                }
                AppText {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: geocodeModel.status === GeocodeModel.Ready && geocodeModel.count > 0
                          ? "Found: " + geocodeModel.get(0).coordinate.latitude.toFixed(4) + ", "
                            + geocodeModel.get(0).coordinate.longitude.toFixed(4)
                          : geocodeModel.status === GeocodeModel.Error
                            ? "Geocoding failed: " + geocodeModel.errorString
                            : "Geocoding service: " + geocoding.name
                              + (geocoding.supportsGeocoding() ? "" : " (cannot geocode)")
                }
            }
        }
    }
}
