import QtQuick 2.12
import QtLocation 5.12
import QtPositioning 5.12
import Qt.labs.settings 1.0 as Labs
import OrvixApps 1.0

// A map with the user's position. The map service and the position source are taken from the
// program's settings (group "maps": "plugin" with "pluginParameters", and "positionSource");
// without them the map uses the offline "itemsoverlay" service, which needs no network, and
// there is no position source.
Map {
    id: map

    property bool enableUserPosition: false
    property bool showUserPosition: false
    readonly property var userPosition: __source ? __source.position : null
    readonly property bool userPositionAvailable: !!__source && __source.valid
                                                  && __source.supportedPositioningMethods
                                                     !== PositionSource.NoPositioningMethods
                                                  && __source.position.latitudeValid
                                                  && __source.position.longitudeValid

    readonly property var __source: sourceLoader.item
    property bool __paused: false
    property string __positionSourceName
    readonly property bool __accuracyValid: userPositionAvailable
                                            && userPosition.horizontalAccuracyValid
                                            && userPosition.horizontalAccuracy >= 25

    signal mapClicked

    function zoomToUserPosition() {
        if (!userPositionAvailable)
            return
        var accuracy = userPosition.horizontalAccuracyValid ? userPosition.horizontalAccuracy : 0
        visibleRegion = QtPositioning.circle(userPosition.coordinate, 4 * accuracy)
    }

    // Keeps a map item on the map only while it is to be shown, so that fitting the view to
    // the map items counts the visible ones only.
    function __placeItem(item, shown) {
        var onMap = map.mapItems.indexOf(item) >= 0
        if (shown && !onMap)
            map.addMapItem(item)
        else if (!shown && onMap)
            map.removeMapItem(item)
    }

    gesture.enabled: true
    gesture.acceptedGestures: MapGestureArea.PanGesture | MapGestureArea.FlickGesture
                              | MapGestureArea.PinchGesture

    // The "maps" settings; none where the program has no identity to keep settings under.
    function __readSettings() {
        if (!Qt.application.organization && !Qt.application.domain)
            return {}
        var stored = settingsComponent.createObject(null)
        var values = { plugin: stored.plugin, pluginParameters: stored.pluginParameters,
                       positionSource: stored.positionSource }
        stored.destroy()
        return values
    }

    Component.onCompleted: {
        var settings = __readSettings()
        if (!plugin) {
            var parameters = []
            var given = settings.pluginParameters || {}
            for (var name in given)
                parameters.push(parameterComponent.createObject(map, { name: name,
                                                                       value: given[name] }))
            plugin = pluginComponent.createObject(map, {
                name: settings.plugin || "itemsoverlay",
                parameters: parameters
            })
        }
        __positionSourceName = settings.positionSource || ""
        __placeItem(accuracyCircle, accuracyCircle.shown)
        __placeItem(positionMarker, positionMarker.shown)
    }

    Component {
        id: settingsComponent
        Labs.Settings {
            category: "maps"
            property string plugin
            property var pluginParameters
            property string positionSource
        }
    }

    Component {
        id: pluginComponent
        Plugin {}
    }

    Component {
        id: parameterComponent
        PluginParameter {}
    }

    Loader {
        id: sourceLoader
        objectName: "positionSourceLoader"
        active: map.__positionSourceName !== ""
        sourceComponent: PositionSource {
            name: map.__positionSourceName
            updateInterval: 3000
        }
    }

    // The position source runs while the position is wanted and the app is not paused.
    Binding {
        target: map.__source
        property: "active"
        value: (map.showUserPosition || map.enableUserPosition) && !map.__paused
    }

    Connections {
        target: Theme.app
        ignoreUnknownSignals: true
        function onApplicationPaused() {
            map.__paused = true
        }
        function onApplicationResumed() {
            map.__paused = false
        }
    }

    MapCircle {
        id: accuracyCircle
        readonly property bool shown: map.showUserPosition && map.__accuracyValid
        z: 1
        center: map.userPositionAvailable ? map.userPosition.coordinate : QtPositioning.coordinate()
        radius: map.__accuracyValid ? map.userPosition.horizontalAccuracy : 0
        color: Theme.tintColor
        opacity: 0.25
        border.width: 0
        onShownChanged: map.__placeItem(accuracyCircle, shown)
    }

    MapQuickItem {
        id: positionMarker
        readonly property bool shown: map.showUserPosition && map.userPositionAvailable
        z: 2
        coordinate: map.userPositionAvailable ? map.userPosition.coordinate
                                              : QtPositioning.coordinate()
        anchorPoint.x: dot.width / 2
        anchorPoint.y: dot.height / 2
        sourceItem: Rectangle {
            id: dot
            width: Theme.dp(20)
            height: width
            radius: width / 2
            color: Theme.tintColor
            border.width: Theme.dp(3)
            border.color: "white"
        }
        onShownChanged: map.__placeItem(positionMarker, shown)
    }

    TapHandler {
        onTapped: map.mapClicked()
    }
}
