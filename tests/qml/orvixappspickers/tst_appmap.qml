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

        SignalSpy { id: clickSpy; signalName: "mapClicked" }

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
            var center = map.center
            map.zoomToUserPosition()
            compare(map.center, center)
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

        function test_tap() {
            var map = createTemporaryObject(mapComponent, root)
            clickSpy.target = map
            mouseClick(map, 200, 200)
            tryCompare(clickSpy, "count", 1)
        }
    }
}
