import QtQuick 2.12
import QtLocation 5.12
import QtPositioning 5.12
import Zento 3.0
import "../Routing.js" as Routing

// The town map with a search bar: the places found are listed under it; the one chosen gets a
// marker and a card, and its walking route from the user's position is drawn on the map.
Page {
    id: page
    title: "Rivermont Map"

    readonly property var place: app.chosenPlace
    readonly property var results: app.search(searchBar.text)
    readonly property bool located: stroll.position.coordinate.isValid
    property var route: null

    function planRoute() {
        if (!place || !located)
            return
        var from = stroll.position.coordinate
        route = Routing.route(app.streets, from.latitude, from.longitude, place.lat, place.lon)
        if (route)
            map.fitViewportToGeoShape(QtPositioning.path(route.path), dp(40))
    }

    onPlaceChanged: {
        route = null
        if (place)
            map.center = QtPositioning.coordinate(place.lat, place.lon)
    }

    SearchBar {
        id: searchBar
        objectName: "placeSearch"
        anchors.top: parent.top
        width: parent.width
        placeHolderText: "Search a place or a kind (food, sights…)"
        z: 2
    }

    TownMap {
        id: map
        anchors.top: searchBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        // Every place as a small dot; a tap chooses it.
        MapItemView {
            model: app.places
            delegate: MapQuickItem {
                coordinate: QtPositioning.coordinate(modelData.lat, modelData.lon)
                anchorPoint.x: spot.width / 2
                anchorPoint.y: spot.height / 2
                z: 2
                sourceItem: Rectangle {
                    id: spot
                    objectName: "spot_" + modelData.id
                    width: dp(14)
                    height: width
                    radius: width / 2
                    color: "#6d4c41"
                    border.color: "white"
                    border.width: dp(2)
                    MouseArea {
                        anchors.fill: parent
                        anchors.margins: -dp(8)
                        onClicked: app.chosenPlace = modelData
                    }
                }
            }
        }

        MapPolyline {
            objectName: "routeLine"
            visible: !!page.route
            path: page.route ? page.route.path : []
            line.width: 6
            line.color: "#1e88e5"
            z: 2
        }

        MapQuickItem {
            visible: !!page.place
            coordinate: page.place ? QtPositioning.coordinate(page.place.lat, page.place.lon)
                                   : QtPositioning.coordinate()
            anchorPoint.x: marker.width / 2
            anchorPoint.y: marker.height
            z: 3
            sourceItem: Icon {
                id: marker
                objectName: "placeMarker"
                icon: IconType.mapmarker
                size: dp(40)
                color: "#d32f2f"
            }
        }

        MapQuickItem {
            visible: page.located
            coordinate: stroll.position.coordinate
            anchorPoint.x: dot.width / 2
            anchorPoint.y: dot.height / 2
            z: 4
            sourceItem: Rectangle {
                id: dot
                objectName: "userPosition"
                width: dp(18)
                height: width
                radius: width / 2
                color: "#1565c0"
                border.color: "white"
                border.width: dp(3)
            }
        }
    }

    // Waiting for the first position.
    Row {
        visible: !page.located
        anchors.top: searchBar.bottom
        anchors.topMargin: dp(8)
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: dp(8)
        AppActivityIndicator {
            objectName: "locatingIndicator"
            anchors.verticalCenter: parent.verticalCenter
        }
        AppText {
            text: "Finding your position…"
        }
    }

    IconButton {
        objectName: "locateButton"
        anchors.right: parent.right
        anchors.top: searchBar.bottom
        anchors.margins: dp(10)
        icon: IconType.locationarrow
        size: dp(26)
        enabled: page.located
        onClicked: map.center = stroll.position.coordinate
    }

    // The places found.
    AppPaper {
        objectName: "resultPaper"
        visible: page.results.length > 0 || searchBar.text.trim() !== ""
        anchors.top: searchBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: dp(8)
        // Without a result, room for the list's text that says so.
        height: page.results.length > 0 ? Math.min(resultList.contentHeight, dp(260)) + dp(2)
                                        : dp(72)
        elevated: true
        z: 2

        AppListView {
            id: resultList
            anchors.fill: parent
            model: page.results
            emptyText: "No place matches"
            delegate: SimpleRow {
                objectName: "result_" + modelData.id
                text: modelData.name
                detailText: modelData.category
                onSelected: {
                    app.chosenPlace = modelData
                    searchBar.text = ""
                }
            }
        }
    }

    // The chosen place.
    AppPaper {
        visible: !!page.place
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: dp(10)
        height: card.height + dp(24)
        elevated: true
        z: 2

        Column {
            id: card
            x: dp(14)
            y: dp(12)
            width: parent.width - dp(28)
            spacing: dp(6)

            AppText {
                objectName: "placeTitle"
                text: page.place ? page.place.name : ""
                font.bold: true
                font.pixelSize: sp(18)
            }
            AppText {
                width: parent.width
                wrapMode: Text.WordWrap
                color: Theme.secondaryTextColor
                text: page.place ? page.place.category + " · " + page.place.description : ""
            }
            AppText {
                objectName: "routeSummary"
                visible: !!page.route
                width: parent.width
                wrapMode: Text.WordWrap
                text: page.route ? Math.round(page.route.metres) + " m on foot, about "
                                   + Math.max(1, Math.round(page.route.metres / 80)) + " min"
                                 : ""
            }
            AppText {
                objectName: "routeStreets"
                visible: !!page.route
                width: parent.width
                wrapMode: Text.WordWrap
                font.pixelSize: sp(13)
                text: page.route ? "Via " + page.route.streets.join(", ") : ""
            }
            Row {
                spacing: dp(8)
                AppButton {
                    objectName: "routeButton"
                    text: "Route from here"
                    enabled: page.located
                    flat: false
                    onClicked: page.planRoute()
                }
                AppButton {
                    objectName: "moreButton"
                    text: "More"
                    flat: true
                    onClicked: detailsModal.open()
                }
            }
        }
    }

    AppModal {
        id: detailsModal
        fullscreen: false
        modalHeight: dp(220)

        Column {
            x: dp(20)
            y: dp(20)
            width: parent.width - dp(40)
            spacing: dp(10)
            AppText {
                objectName: "modalTitle"
                text: page.place ? page.place.name : ""
                font.bold: true
                font.pixelSize: sp(20)
            }
            AppText {
                width: parent.width
                wrapMode: Text.WordWrap
                text: page.place ? page.place.description : ""
            }
            AppText {
                color: Theme.secondaryTextColor
                text: page.place ? page.place.lat.toFixed(4) + "° N, " + page.place.lon.toFixed(4)
                                   + "° E" : ""
            }
            AppButton {
                text: "Close"
                onClicked: detailsModal.close()
            }
        }
    }
}
