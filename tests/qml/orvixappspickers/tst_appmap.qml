import QtQuick 2.12
import QtTest 1.12
import QtLocation 5.12
import QtPositioning 5.12
import Qt.labs.settings 1.0 as Labs
import Zento 3.0

// The map on its offline service, without a position source: no position, taps reported.
Item {
    id: root
    width: 400
    height: 400

    TestCase {
        id: testCase
        name: "AppMap"
        when: windowShown

        Component {
            id: mapComponent
            AppMap {
                anchors.fill: parent
                center: QtPositioning.coordinate(48.2, 16.37)
                zoomLevel: 10
            }
        }

        Component {
            id: settingsComponent
            Labs.Settings { category: "maps" }
        }

        // A position source that knows where the user is.
        Component {
            id: knownPositionComponent
            QtObject {
                property real accuracy: 40
                property bool active: false
                property bool valid: true
                property int supportedPositioningMethods: PositionSource.SatellitePositioningMethods
                property var position: ({
                    latitudeValid: true,
                    longitudeValid: true,
                    coordinate: QtPositioning.coordinate(47.07, 15.44),
                    horizontalAccuracyValid: true,
                    horizontalAccuracy: accuracy
                })
            }
        }

        SignalSpy { id: clickSpy; signalName: "mapClicked" }

        // A map whose position source is the stand-in.
        function mapAtKnownPosition(accuracy, properties) {
            var map = createTemporaryObject(mapComponent, root, properties)
            var loader = findChild(map, "positionSourceLoader")
            loader.sourceComponent = knownPositionComponent
            loader.active = true
            loader.item.accuracy = accuracy
            tryVerify(function () { return map.userPositionAvailable })
            return map
        }

        function zValues(map) {
            return map.mapItems.map(function (item) { return item.z }).sort().join(",")
        }

        function cleanup() {
            clickSpy.clear()
            clickSpy.target = null
        }

        function test_offlineService() {
            var map = createTemporaryObject(mapComponent, root)
            verify(map)
            verify(map.plugin)
            compare(map.plugin.name, "itemsoverlay")
            tryVerify(function () { return map.plugin.isAttached })
            verify(map.gesture.enabled)
            compare(map.gesture.acceptedGestures & MapGestureArea.PinchGesture,
                    MapGestureArea.PinchGesture)
            compare(map.mapItems.length, 0)
        }

        function test_noPositionSource_data() {
            return [
                { tag: "hidden", show: false, enable: false },
                { tag: "shown and enabled", show: true, enable: true }
            ]
        }

        function test_noPositionSource(data) {
            var map = createTemporaryObject(mapComponent, root, { showUserPosition: data.show,
                                                                  enableUserPosition: data.enable })
            verify(!map.userPositionAvailable)
            verify(!map.userPosition)
            var latitude = map.center.latitude
            var zoomLevel = map.zoomLevel
            map.zoomToUserPosition()
            compare(map.center.latitude, latitude)
            compare(map.zoomLevel, zoomLevel)
            compare(map.mapItems.length, 0)
        }

        function test_serviceAndSourceFromSettings() {
            var domain = Qt.application.domain
            Qt.application.domain = "pickers.test.zento"
            var settings = createTemporaryObject(settingsComponent, root)
            settings.setValue("pluginParameters", { "itemsoverlay.note": "from settings" })
            settings.setValue("positionSource", "no-such-position-source")
            var map = createTemporaryObject(mapComponent, root, { showUserPosition: true })
            settings.setValue("pluginParameters", {})
            settings.setValue("positionSource", "")
            Qt.application.domain = domain
            compare(map.plugin.name, "itemsoverlay")
            compare(map.plugin.parameters.length, 1)
            compare(map.plugin.parameters[0].name, "itemsoverlay.note")
            compare(map.plugin.parameters[0].value, "from settings")
            verify(map.__source)
            compare(map.__source.name, "no-such-position-source")
            verify(!map.userPositionAvailable)
            compare(map.mapItems.length, 0)
        }

        function test_userPositionDrawn_data() {
            return [
                { tag: "hidden", show: false, accuracy: 40, items: "" },
                { tag: "with its accuracy", show: true, accuracy: 40, items: "1,2" },
                { tag: "accurate", show: true, accuracy: 10, items: "2" },
                { tag: "accuracy of 25 m", show: true, accuracy: 25, items: "1,2" }
            ]
        }

        function test_userPositionDrawn(data) {
            var map = mapAtKnownPosition(data.accuracy, { showUserPosition: data.show })
            compare(map.userPosition.coordinate, QtPositioning.coordinate(47.07, 15.44))
            compare(zValues(map), data.items)
            // Shown and hidden as the position comes and goes.
            map.showUserPosition = !data.show
            compare(map.mapItems.length, data.show ? 0 : (data.accuracy >= 25 ? 2 : 1))
        }

        function test_sourceActive_data() {
            return [
                { tag: "not wanted", show: false, enable: false, active: false },
                { tag: "shown", show: true, enable: false, active: true },
                { tag: "enabled", show: false, enable: true, active: true }
            ]
        }

        function test_sourceActive(data) {
            var map = mapAtKnownPosition(40, { showUserPosition: data.show,
                                               enableUserPosition: data.enable })
            compare(map.__source.active, data.active)
            map.__paused = true
            verify(!map.__source.active)
            map.__paused = false
            compare(map.__source.active, data.active)
        }

        function test_zoomToUserPosition() {
            var map = mapAtKnownPosition(500, { zoomLevel: 3 })
            map.zoomToUserPosition()
            verify(map.zoomLevel > 10)
            fuzzyCompare(map.center.latitude, 47.07, 0.01)
            fuzzyCompare(map.center.longitude, 15.44, 0.01)
        }

        function test_tap() {
            var map = createTemporaryObject(mapComponent, root)
            clickSpy.target = map
            mouseClick(map, 200, 200)
            tryCompare(clickSpy, "count", 1)
        }

        function test_panIsNoTap() {
            var map = createTemporaryObject(mapComponent, root)
            clickSpy.target = map
            var startLongitude = map.center.longitude
            mousePress(map, 200, 200)
            for (var step = 1; step <= 10; ++step)
                mouseMove(map, 200 + step * 10, 200, 10, Qt.LeftButton)
            mouseRelease(map, 300, 200, Qt.LeftButton, Qt.NoModifier, 10)
            // Dragged to the right: the map shows what lies further west.
            verify(map.center.longitude < startLongitude - 0.05)
            wait(50)
            compare(clickSpy.count, 0)
        }
    }
}
