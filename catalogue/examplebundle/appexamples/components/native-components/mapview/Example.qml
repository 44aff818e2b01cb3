import QtQuick 2.12
import Zento 3.0

// A native map view (Google Maps on Android, MapKit on iOS) centred on a place chosen with
// the buttons. Both need the app's own map keys and frameworks.
App {
    id: app
    objectName: "native-components-mapview"

    property var places: [{"name": "Vienna", "lat": 48.2082, "lon": 16.3738},
                          {"name": "Tokyo", "lat": 35.6762, "lon": 139.6503}]
    property int placeIndex: 0

    function centreMap() {
        var place = places[placeIndex]
        if (mapView.binding && mapView.binding.view)
            mapView.binding.view.callMethod("setCenter", [place.lat, place.lon])
    }

    NavigationStack {
        Page {
            title: "Native Map View"

            NativeView {
                id: mapView
                anchors.fill: parent
                anchors.bottomMargin: controls.height
                androidBinding: NativeViewBinding {
                    viewClassName: "com.google.android.gms.maps.MapView"
                    onViewCreated: app.centreMap()
                }
                iosBinding: NativeViewBinding {
                    viewClassName: "MKMapView"
                    onViewCreated: app.centreMap()
                }
            }
            Column {
                id: controls
                anchors.bottom: parent.bottom
                width: parent.width
                AppButton {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Show " + app.places[(app.placeIndex + 1) % app.places.length].name
                    onClicked: {
                        app.placeIndex = (app.placeIndex + 1) % app.places.length
                        app.centreMap()
                    }
                }
                AppText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: (mapView.binding ? "Map centred on " : "No native map here; place: ")
                          + app.places[app.placeIndex].name
                }
            }
        }
    }
}
