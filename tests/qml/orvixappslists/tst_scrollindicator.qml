import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// The scroll indicator beside a scrolling area, and the list's mouse-wheel scrolling on desktop.
Item {
    id: root
    width: 400
    height: 600

    Component {
        id: areaComponent
        Item {
            property alias flickable: flick
            property alias indicator: indicator
            anchors.fill: parent
            AppFlickable {
                id: flick
                anchors.fill: parent
                contentHeight: 1200
            }
            ScrollIndicator {
                id: indicator
                flickable: flick
            }
        }
    }

    Component {
        id: listComponent
        AppListView {
            delegate: SimpleRow {}
        }
    }

    TestCase {
        name: "ScrollIndicator"
        when: windowShown

        function cleanup() {
            Theme.reset()
        }

        function scrollBy(flick, pixels) {
            for (var i = 0; i < 5; i++) {
                flick.contentY += pixels / 5
                wait(20)
            }
        }

        function bar(indicator) {
            for (var i = 0; i < indicator.children.length; i++) {
                if (indicator.children[i].objectName === "_ScrollIndicatorBar")
                    return indicator.children[i]
            }
            return null
        }

        function test_shown_data() {
            return [
                { tag: "android, tall content", platform: "android", contentHeight: 1200, shown: true,
                  width: 4, radius: 0, length: Math.max(16, 600 / 1200 * 600 - 4) },
                { tag: "ios, tall content", platform: "ios", contentHeight: 1200, shown: true,
                  width: 3, radius: 1.5, length: Math.max(32, 600 / 1200 * 600 - 4) },
                { tag: "ios, very tall content", platform: "ios", contentHeight: 60000, shown: true,
                  width: 3, radius: 1.5, length: 32 },
                { tag: "short content", platform: "android", contentHeight: 500, shown: false }
            ]
        }

        function test_shown(data) {
            Theme.platform = data.platform
            var area = createTemporaryObject(areaComponent, root)
            var flick = area.flickable
            var indicator = area.indicator
            flick.contentHeight = data.contentHeight
            compare(indicator.opacity, 0)
            scrollBy(flick, data.shown ? 200 : 50)
            if (!data.shown) {
                compare(indicator.opacity, 0)
                return
            }
            compare(indicator.opacity, 1)
            var line = bar(indicator)
            compare(line.width, data.width)
            compare(line.radius, data.radius)
            compare(indicator.x + indicator.width, flick.width - 2)
            tryCompare(line, "height", data.length)
            // It stays while scrolling goes on, then fades out once the content rests.
            var yBefore = line.y
            scrollBy(flick, 100)
            verify(line.y > yBefore)
            tryCompare(indicator, "opacity", 0)
        }

        // One wheel notch scrolls a desktop list by three lines.
        function test_desktopWheel() {
            Theme.platform = "linux"
            var rows = []
            for (var i = 0; i < 50; i++)
                rows.push({ text: "Row " + i })
            var list = createTemporaryObject(listComponent, root, { model: rows })
            waitForRendering(list)
            verify(list.desktopScrollEnabled)
            var top = list.contentY
            mouseWheel(list, 100, 100, 0, -120)
            tryCompare(list, "contentY", top + 60)
        }
    }
}
