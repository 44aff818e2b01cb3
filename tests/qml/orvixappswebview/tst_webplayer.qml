import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// The video player in a real web view, on a stand-in video service: readiness, the calls into
// the player, and a hostile video id that stays a string.
Item {
    id: root
    width: 480
    height: 400

    TestCase {
        id: testCase
        name: "WebPlayer"
        when: windowShown

        Component {
            id: playerComponent
            YouTubeWebPlayer {
                playerStateChangeScript: "document.title = 'state ' + event.data;"
            }
        }

        SignalSpy { id: readySpy; signalName: "playerReady" }
        SignalSpy { id: loadedSpy; signalName: "loadingFinished" }

        function cleanup() {
            readySpy.clear()
            readySpy.target = null
            loadedSpy.clear()
            loadedSpy.target = null
        }

        // The answer of a script run in the page.
        function pageValue(player, code) {
            var answer = { done: false, value: undefined }
            player.runJavaScript(code, function (value) {
                answer.value = value
                answer.done = true
            })
            tryVerify(function () { return answer.done }, 5000, code)
            return answer.value
        }

        function playerValue(player, name, args) {
            var answer = { done: false, value: undefined }
            player.runPlayerScript(name, args, function (value) {
                answer.value = value
                answer.done = true
            })
            tryVerify(function () { return answer.done }, 5000, name)
            return answer.value
        }

        function readyPlayer(properties) {
            var player = createTemporaryObject(playerComponent, root, properties)
            readySpy.target = player
            loadedSpy.target = player
            tryCompare(readySpy, "count", 1, 30000)
            verify(player.playerIsReady)
            compare(loadedSpy.count, 1)
            verify(!player.loading)
            return player
        }

        function test_hostileIdStaysAString() {
            var hostile = "x\"</script><script>window.injected = 1</script>"
            var player = readyPlayer({ videoId: hostile, playerVars: { start: 7 } })
            compare(playerValue(player, "getVideoId"), hostile)
            compare(pageValue(player, "typeof window.injected"), "undefined")
            compare(playerValue(player, "getVar", "start"), 7)
            compare(playerValue(player, "getVar", ["controls"]), 1)
        }

        function test_calls() {
            var player = readyPlayer({ videoId: "first" })
            player.play()
            compare(playerValue(player, "getPlayerState"), 1)
            compare(pageValue(player, "document.title"), "state 1")
            player.pause()
            compare(playerValue(player, "getPlayerState"), 2)
            player.seekTo(42, true)
            compare(playerValue(player, "getCurrentTime"), 42)
            player.loadVideo("second", false, {})
            compare(player.videoId, "second")
            compare(playerValue(player, "getVideoId"), "second")
            compare(playerValue(player, "getPlayerState"), 5)
            // A new id loads into the same page.
            player.videoId = "third"
            compare(playerValue(player, "getVideoId"), "third")
            compare(loadedSpy.count, 1)
        }

        function test_autoplay() {
            var player = readyPlayer({ videoId: "first", autoplay: true })
            tryVerify(function () { return playerValue(player, "getPlayerState") === 1 }, 5000)
        }

        function test_newPageAfterScriptChange() {
            var player = readyPlayer({ videoId: "first" })
            player.customHTML = "<p id=\"note\">note</p>"
            verify(!player.playerIsReady)
            tryCompare(readySpy, "count", 2, 30000)
            compare(pageValue(player, "document.getElementById('note').textContent"), "note")
        }
    }
}
