import QtQuick 2.12
import QtTest 1.12

// The services as a project's QML uses them: "system", "fileUtils" and "nativeUtils".
TestCase {
    id: testCase
    name: "Services"

    Item {
        id: scene
        Timer { id: timer; interval: 100000; running: true; repeat: true }
        NumberAnimation on x { id: move; from: 0; to: 100; duration: 100000; loops: Animation.Infinite }
        Timer { id: idle; interval: 1000 }
    }

    SignalSpy { id: insetSpy; target: nativeUtils; signalName: "safeAreaInsetsChanged" }
    SignalSpy { id: pausedSpy; target: system; signalName: "gamePausedChanged" }

    Image { id: asset; asynchronous: true; source: "image://imageasset/photo" }
    Image { id: page; source: "image://pdfpage/document.pdf"; sourceSize.width: 40 }

    function test_stringifyParsesBack() {
        var data = { "say \"hi\"": 1, "back\\slash": "x\"y", nested: { list: [1, "two"] } }
        compare(JSON.parse(system.stringify(data)), data)
        var picked = JSON.parse(system.stringify(data, ["say \"hi\"", "missing"]))
        compare(picked["say \"hi\""], 1)
        compare(picked.missing, null)
    }

    function test_typeOfAndPoint() {
        compare(system.typeOf(5), "number")
        compare(system.typeOf(5.5), "double")
        compare(system.typeOf("five"), "string")
        compare(system.typeOf([5]), "list")
        compare(system.pointFFromString("3.5,4"), Qt.point(3.5, 4))
        compare(system.pointFFromString("7"), Qt.point(7, 7))
    }

    function test_fileRoundTrip() {
        verify(fileUtils.writeFile("services/levels/1.json", "{\"level\": 1}"))
        compare(fileUtils.readFile("services/levels/1.json"), "{\"level\": 1}")
        compare(fileUtils.listFiles("services/levels", ["*.json"]), ["1.json"])
        verify(fileUtils.removeDir("services"))
        compare(fileUtils.readFile("services/levels/1.json"), "")
    }

    function test_pauseAndResume() {
        idle.running = false
        pausedSpy.clear()
        system.pauseGameForObject(scene)
        verify(system.gamePaused)
        verify(!timer.running)
        verify(move.paused)
        system.resumeGameForObject(scene)
        verify(!system.gamePaused)
        verify(timer.running)
        verify(!move.paused && move.running)
        verify(!idle.running)
        compare(pausedSpy.count, 2)
    }

    function test_simulatedInsets() {
        insetSpy.clear()
        nativeUtils.setSimulatedEdgeInset(10, 0, 20, 0)
        compare(nativeUtils.safeAreaInsets.top, 10)
        compare(nativeUtils.safeAreaInsets.bottom, 20)
        nativeUtils.setSimulatedEdgeInset(10, 0, 20, 0)
        compare(insetSpy.count, 2)
    }

    function test_imageProviders() {
        tryCompare(asset, "status", Image.Error)
        compare(page.status, Image.Ready)
        compare(page.implicitWidth, 1)
        compare(page.implicitHeight, 1)
    }
}
