import QtQuick 2.12
import QtTest 1.12
import Orvix 2.0
import Zento 3.0

// Relative dates, desktop wheel scrolling, the platform changer, the frame-rate meter and the
// version check.
Item {
    id: root
    width: 400
    height: 400

    TestCase {
        id: testCase
        name: "Utilities"
        when: windowShown

        Component {
            id: flickableComponent
            AppFlickable {
                width: 200
                height: 200
                contentHeight: 1000
                Rectangle { width: 200; height: 1000; color: "lightblue" }
            }
        }

        Component { id: changerComponent; PlatformChanger {} }
        Component { id: fpsComponent; FpsMeter {} }

        // Keeps the window drawing frames.
        Component {
            id: spinnerComponent
            Rectangle {
                width: 10
                height: 10
                RotationAnimation on rotation { from: 0; to: 360; duration: 500; loops: Animation.Infinite }
            }
        }

        Component {
            id: dialogComponent
            VersionCheckDialog {
                latestVersionCodeLinux: 5
                updateUrlLinux: "https://example.invalid/update"
            }
        }

        Component {
            id: loaderComponent
            Item {
                property alias loader: loader
                anchors.fill: parent
                VersionCheckLoader { id: loader; active: true }
            }
        }

        Component {
            id: fakeSystemComponent
            QtObject {
                property int platform: System.Linux
                property string appIdentifier: "com.example.notes"
                property int appVersionCode: 4
                property bool desktopPlatform: true
                property bool publishBuild: false
                function isPlatform(value) { return value === platform }
            }
        }

        // Records the message box and the opened address.
        Component {
            id: fakeNativeUtilsComponent
            QtObject {
                property var safeAreaInsets: undefined
                property var boxes: []
                property var opened: []
                signal messageBoxFinished(bool accepted)
                function displayMessageBox(title, text, buttons) {
                    boxes = boxes.concat([{ title: title, text: text, buttons: buttons }])
                }
                function openUrl(url) {
                    opened = opened.concat([url])
                    return true
                }
            }
        }

        function cleanup() {
            zentoTest.setNativeUtils(null)
            zentoTest.restoreContextProperty("system")
            Theme.reset()
        }

        function test_prettyDateTime_data() {
            var second = 1000
            var day = 86400 * second
            var forty = new Date(Date.now() - 40 * day)
            return [
                { tag: "30 s", offset: -30 * second, text: "just now" },
                { tag: "90 s", offset: -90 * second, text: "1m" },
                { tag: "10 min", offset: -600 * second, text: "10m" },
                { tag: "90 min", offset: -5400 * second, text: "1h" },
                { tag: "2 h", offset: -7200 * second - 5 * second, text: "2h" },
                { tag: "3 d", offset: -3 * day - 60 * second, text: "3d" },
                { tag: "8 d", offset: -8 * day - 60 * second, text: "2w" },
                { tag: "10 d", offset: -10 * day - 60 * second, text: "2w" },
                { tag: "40 d", date: forty, text: forty.toLocaleDateString(Qt.locale(), Locale.ShortFormat) },
                { tag: "future 2 h", offset: 7200 * second + 60 * second, text: "2h" },
                { tag: "future 3 d", offset: 3 * day + 60 * second, text: "3d" },
                { tag: "invalid", date: new Date("not a date"), text: "" },
                { tag: "missing", date: null, text: "" }
            ]
        }

        function test_prettyDateTime(data) {
            var date = data.hasOwnProperty("offset") ? new Date(Date.now() + data.offset) : data.date
            compare(DateFormatter.prettyDateTime(date), data.text)
        }

        function test_wheelNotch_data() {
            return [
                { tag: "one notch down", start: 0, delta: -120, contentY: 60 },
                { tag: "one notch up", start: 300, delta: 120, contentY: 240 },
                { tag: "up at the top stays", start: 0, delta: 120, contentY: 0 },
                { tag: "down at the bottom stays", start: 800, delta: -120, contentY: 800 }
            ]
        }

        function test_wheelNotch(data) {
            Theme.platform = "linux"
            var flickable = createTemporaryObject(flickableComponent, root)
            verify(!flickable.interactive)
            flickable.contentY = data.start
            mouseWheel(flickable, 100, 100, 0, data.delta)
            compare(flickable.contentY, data.contentY)
        }

        // A drag with the mouse does not move a desktop list; on a touch platform it does.
        function test_desktopNoDrag_data() {
            return [ { tag: "desktop", platform: "linux", moved: false },
                     { tag: "android", platform: "android", moved: true } ]
        }

        function test_desktopNoDrag(data) {
            Theme.platform = data.platform
            var flickable = createTemporaryObject(flickableComponent, root)
            mouseDrag(flickable, 100, 150, 0, -100, Qt.LeftButton, Qt.NoModifier, 20)
            compare(flickable.contentY > 0, data.moved)
        }

        function test_platformChanger() {
            Theme.platform = "ios"
            var changer = createTemporaryObject(changerComponent, root)
            verify(changer.visible)
            var android = findChild(changer, "_PlatformButton_android")
            verify(android)
            compare(android.opacity, 0.4)
            mouseClick(android)
            compare(Theme.platform, "android")
            compare(android.opacity, 1)
            compare(android.color, Theme.navigationBar.titleColor)
        }

        function test_fpsMeter() {
            createTemporaryObject(spinnerComponent, root)
            var meter = createTemporaryObject(fpsComponent, root)
            compare(meter.width, Theme.dp(256))
            compare(meter.height, Theme.dp(120))
            tryVerify(function () { return meter.fps > 0 }, 20000)
            // Dragged, it stays inside its parent.
            mouseDrag(meter, 20, 20, 1000, 1000, Qt.LeftButton, Qt.NoModifier, 20)
            compare(meter.x, root.width - meter.width)
            compare(meter.y, root.height - meter.height)
        }

        function test_versionCheckDialog_data() {
            return [
                { tag: "older installed", installed: 4, asked: true },
                { tag: "latest installed", installed: 5, asked: false }
            ]
        }

        function test_versionCheckDialog(data) {
            var fakeSystem = createTemporaryObject(fakeSystemComponent, testCase)
            fakeSystem.appVersionCode = data.installed
            zentoTest.replaceContextProperty("system", fakeSystem)
            var fakeNative = createTemporaryObject(fakeNativeUtilsComponent, testCase)
            zentoTest.setNativeUtils(fakeNative)
            var dialog = createTemporaryObject(dialogComponent, root)
            compare(dialog.latestVersionCode, 5)
            compare(fakeNative.boxes.length, data.asked ? 1 : 0)
            if (!data.asked)
                return
            compare(fakeNative.boxes[0].title, "Update Available")
            compare(fakeNative.boxes[0].text, "A new version is out! Update now?")
            fakeNative.messageBoxFinished(true)
            compare(fakeNative.opened, ["https://example.invalid/update"])
        }

        function test_versionCheckLoader_data() {
            return [
                { tag: "packaged", source: Qt.resolvedUrl("data/VersionCheckDocument.qml"), loaded: true },
                { tag: "http", source: "http://127.0.0.1:9/version.qml", loaded: false,
                  warning: "VersionCheckLoader: not loading http://127.0.0.1:9/version.qml: only https or packaged sources load" },
                { tag: "ftp", source: "ftp://127.0.0.1/version.qml", loaded: false,
                  warning: "VersionCheckLoader: not loading ftp://127.0.0.1/version.qml: only https or packaged sources load" }
            ]
        }

        function test_versionCheckLoader(data) {
            var holder = createTemporaryObject(loaderComponent, root)
            var loader = holder.loader
            verify(!loader.visible)
            if (data.warning)
                ignoreWarning(data.warning)
            loader.source = data.source
            if (data.loaded) {
                tryCompare(loader, "visible", true)
                verify(findChild(loader, "versionCheckDocument"))
            } else {
                wait(50)
                verify(!loader.visible)
                verify(!findChild(loader, "versionCheckDocument"))
            }
        }
    }
}
