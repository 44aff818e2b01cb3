import QtQuick 2.12
import QtLocation 5.12
import QtPositioning 5.12
import Qt.labs.settings 1.0 as Labs
import Zento 3.0

// A RouteModel asks the routing service of the plugin named in the settings (none by default)
// for a route, and a MapRoute draws it; without a routing service the straight line is shown.
App {
    Labs.Settings {
        id: settings
        category: "maproute-example"
        property string routingPlugin: ""
    }

    Plugin {
        id: routing
        name: settings.routingPlugin !== "" ? settings.routingPlugin : "itemsoverlay"
    }

    RouteModel {
        id: routeModel
        plugin: routing
        autoUpdate: false
        query: RouteQuery {
            id: query
            waypoints: [QtPositioning.coordinate(48.2030, 16.3690),
                        QtPositioning.coordinate(48.2166, 16.3958)]
        }
    }

    NavigationStack {
        Page {
            title: "MapRoute"

            AppMap {
                id: map
                anchors.fill: parent
                center: QtPositioning.coordinate(48.2098, 16.3824)
                zoomLevel: 13
                color: "#f0ead8"

                MapItemView {
                    model: routeModel
                    delegate: MapRoute {
                        route: routeData
                        line.color: "#3f51b5"
                        line.width: 5
                    }
                }
                MapPolyline {
                    visible: routeModel.count === 0
                    line.color: "#9e9e9e"
                    line.width: 3
                    path: query.waypoints
                }
            }

            Column {
                anchors.bottom: parent.bottom
                width: parent.width
                padding: dp(8)
                AppButton {
                    text: "Find route"
                    onClicked: routeModel.update()
                }
                AppText {
                    width: parent.width - dp(16)
                    wrapMode: Text.WordWrap
                    text: routeModel.status === RouteModel.Ready
                          ? routeModel.count + " route(s) found"
                          : routeModel.status === RouteModel.Error
                            ? "No route: " + routeModel.errorString
                            : "Routing service: " + routing.name
                }
            }
        }
    }
}
