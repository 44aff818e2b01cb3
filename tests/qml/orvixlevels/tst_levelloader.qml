import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// The level loader's states and the level list as a player sees them.
Item {
    id: root
    width: 400
    height: 300

    Component {
        id: loaderComponent
        LevelLoader { width: 200; height: 100 }
    }

    Component {
        id: listComponent
        LevelSelectionList { x: 20; y: 10; width: 120; height: 200 }
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        name: "LevelLoader"
        when: windowShown

        function spy(target, signalName) {
            return createTemporaryObject(spyComponent, root, { target: target,
                                                               signalName: signalName })
        }

        function test_loadsLocalLevel() {
            var loader = createTemporaryObject(loaderComponent, root)
            var loaded = spy(loader, "loaded")
            loader.levelSource = Qt.resolvedUrl("CastleLevel.qml")
            tryCompare(loaded, "count", 1, 20000)
            compare(loader.state, "")
            verify(loader.loadedLevel)
            compare(loader.loadedLevel.levelData.customData.towers, 2)
        }

        // Level data may name any URL: only resources and local files are loaded.
        function test_refusesRemoteLevels_data() {
            return [
                { tag: "http", url: "http://127.0.0.1:9/Level.qml" },
                { tag: "https", url: "https://127.0.0.1:9/Level.qml" },
                { tag: "a network share", url: "file://127.0.0.1/share/Level.qml" },
                { tag: "data", url: "data:text/plain,Item{}" },
                { tag: "ftp", url: "ftp://127.0.0.1/Level.qml" }
            ]
        }

        function test_refusesRemoteLevels(data) {
            var loader = createTemporaryObject(loaderComponent, root)
            var errors = spy(loader, "error")
            var loading = spy(loader, "loading")
            loader.levelSource = data.url
            compare(errors.count, 1)
            compare(loading.count, 0)
            compare(loader.state, "error")
            compare(loader.loadedLevel, null)
        }

        function test_missingFileIsAnError() {
            var loader = createTemporaryObject(loaderComponent, root)
            var errors = spy(loader, "error")
            loader.levelSource = Qt.resolvedUrl("NoSuchLevel.qml")
            tryCompare(errors, "count", 1, 20000)
            compare(loader.state, "error")
        }

        function test_selectionListButtons() {
            var list = createTemporaryObject(listComponent, root, {
                levelMetaDataArray: [{ levelId: 1, levelName: "First" },
                                     { levelId: 2, levelName: "Second" }] })
            var selected = spy(list, "levelSelected")
            waitForRendering(list)
            var first = list.itemAtIndex(0)
            var second = list.itemAtIndex(1)
            compare(first.text, "First")
            compare(second.text, "Second")
            var a = first.mapToItem(root, 0, 0)
            var b = second.mapToItem(root, 0, 0)
            compare(a.x, 20)
            compare(a.y, 10)
            compare(b.x, 20)
            compare(b.y, 10 + first.height + list.spacing)
            compare(first.width, 120)
            mouseClick(second)
            compare(selected.count, 1)
            compare(selected.signalArguments[0][0].levelId, 2)
        }
    }
}
