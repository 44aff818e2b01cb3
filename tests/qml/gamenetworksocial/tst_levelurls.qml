import QtQuick 2.12
import QtTest 1.2
import "qrc:/qml/Orvix/level/LevelUrls.js" as LevelUrls

// Which level base URLs a level from the game network may name: only the app's own files.
TestCase {
    name: "LevelBaseUrlsFromTheNetwork"

    function test_isAppResource_data() {
        return [
            {tag: "resource", url: "qrc:/levels/Castle.qml", accepted: true},
            {tag: "relative", url: "levels/Castle.qml", accepted: true},
            {tag: "plain name", url: "Castle.qml", accepted: true},
            {tag: "http", url: "http://127.0.0.1/Evil.qml", accepted: false},
            {tag: "data", url: "data:text/plain,Item{}", accepted: false},
            {tag: "local file", url: "file:///tmp/Evil.qml", accepted: false},
            {tag: "absolute path", url: "/tmp/Evil.qml", accepted: false},
            {tag: "parent folder", url: "../../tmp/Evil.qml", accepted: false},
            {tag: "inner parent folder", url: "levels/../../Evil.qml", accepted: false},
            {tag: "encoded parent folder", url: "levels/%2e%2e/Evil.qml", accepted: false},
            {tag: "network share", url: "//host/share/Evil.qml", accepted: false},
            {tag: "backslashes", url: "levels\\..\\Evil.qml", accepted: false},
            {tag: "empty", url: "", accepted: false}
        ]
    }

    function test_isAppResource(data) {
        compare(LevelUrls.isAppResource(data.url), data.accepted)
    }
}
