import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// The video player's generated page: hostile video ids and parameters stay JSON strings, the
// player parameters are merged, and with no page address set nothing is loaded.
Item {
    id: root
    width: 480
    height: 400

    TestCase {
        id: testCase
        name: "YouTubeWebPlayer"
        when: windowShown

        Component {
            id: playerComponent
            YouTubeWebPlayer {}
        }

        SignalSpy { id: readySpy; signalName: "playerReady" }

        // The JSON literal that follows `key` on its line of the page, read back.
        function literalAfter(page, key) {
            var start = page.indexOf(key)
            verify(start >= 0, key + " is in the page")
            var line = page.substring(start + key.length, page.indexOf("\n", start))
            return JSON.parse(line.replace(/[,;]$/, ""))
        }

        // The text of every script element of the page.
        function scriptCount(page) {
            return page.split("<script").length - 1
        }

        function test_hostileVideoId_data() {
            return [
                { tag: "script end", id: "x\"</script><script>alert(1)</script>" },
                { tag: "string end", id: "\"; alert(document.cookie); var y = \"" },
                { tag: "comment", id: "<!-- <script>" },
                { tag: "line separators", id: "a\u2028b\u2029c\\" },
                { tag: "plain", id: "dQw4w9WgXcQ" }
            ]
        }

        function test_hostileVideoId(data) {
            var player = createTemporaryObject(playerComponent, root, { videoId: data.id })
            var page = player.__pageHtml
            verify(page.length > 0)
            compare(literalAfter(page, "videoId: "), data.id)
            compare(scriptCount(page), 1)
            compare(page.indexOf("</script>"), page.lastIndexOf("</script>"))
            verify(page.indexOf("alert(") < 0 || data.id.indexOf("alert(") >= 0)
            verify(page.indexOf("\u2028") < 0)
            // The raw id is nowhere in the page but as its escaped literal.
            if (data.id !== "dQw4w9WgXcQ")
                verify(page.indexOf(data.id) < 0)
        }

        function test_hostilePlayerVars() {
            var player = createTemporaryObject(playerComponent, root, {
                playerVars: { origin: "</script><script>alert(2)</script>", controls: 0 } })
            var parameters = literalAfter(player.__pageHtml, "playerVars: ")
            compare(parameters.origin, "</script><script>alert(2)</script>")
            compare(scriptCount(player.__pageHtml), 1)
        }

        function test_playerParameters_data() {
            return [
                { tag: "defaults", vars: undefined, autoplay: false,
                  expected: { controls: 1, disablekb: 0, fs: 1, showinfo: 1, playsinline: 1, autoplay: 0 } },
                { tag: "merged", vars: { controls: 0, rel: 0, autoplay: 1 }, autoplay: false,
                  expected: { controls: 0, disablekb: 0, fs: 1, showinfo: 1, playsinline: 1, rel: 0, autoplay: 0 } },
                { tag: "autoplay", vars: {}, autoplay: true,
                  expected: { controls: 1, disablekb: 0, fs: 1, showinfo: 1, playsinline: 1, autoplay: 1 } }
            ]
        }

        function test_playerParameters(data) {
            var properties = { videoId: "abc", autoplay: data.autoplay }
            if (data.vars !== undefined)
                properties.playerVars = data.vars
            var player = createTemporaryObject(playerComponent, root, properties)
            compare(literalAfter(player.__pageHtml, "playerVars: "), data.expected)
        }

        function test_playerVarsRefusesOtherValues_data() {
            return [
                { tag: "short text", value: "ab" },
                { tag: "1 MB text", value: new Array(1024 * 1024 + 1).join("x") },
                { tag: "number", value: 5 },
                { tag: "array", value: [1, 2] }
            ]
        }

        // A text gave one player parameter per character (a million for a 1 MB text): values
        // other than an object are refused and the parameters given before stay.
        function test_playerVarsRefusesOtherValues(data) {
            var player = createTemporaryObject(playerComponent, root, {
                videoId: "abc", playerVars: { controls: 0 } })
            var page = player.__pageHtml
            ignoreWarning(/playerVars needs an object of player parameters/)
            player.playerVars = data.value
            compare(player.playerVars.controls, 0)
            compare(player.__pageHtml, page)
            compare(literalAfter(player.__pageHtml, "playerVars: ").controls, 0)
        }

        function test_playerVarsRefusedAtCreation() {
            ignoreWarning(/playerVars needs an object of player parameters, not a string/)
            var player = createTemporaryObject(playerComponent, root, {
                videoId: "abc", playerVars: "controls" })
            compare(literalAfter(player.__pageHtml, "playerVars: "),
                    { controls: 1, disablekb: 0, fs: 1, showinfo: 1, playsinline: 1, autoplay: 0 })
        }

        function test_pageFollowsScripts() {
            var player = createTemporaryObject(playerComponent, root, {
                videoId: "abc", playerStateChangeScript: "window.lastState = event.data;",
                customHTML: "<p id=\"note\">note</p>" })
            var page = player.__pageHtml
            verify(page.indexOf("function onPlayerStateChange(event) {\nwindow.lastState = event.data;\n}") >= 0)
            verify(page.indexOf("</script>\n<p id=\"note\">note</p>") >= 0)
            player.customHTML = "<p>other</p>"
            verify(player.__pageHtml !== page)
            verify(player.__pageHtml.indexOf("<p>other</p>") >= 0)
            compare(literalAfter(player.__pageHtml, "videoId: "), "abc")
        }

        function test_nothingLoadedWithoutAddresses() {
            var player = createTemporaryObject(playerComponent, root, { videoId: "abc", autoplay: true })
            readySpy.target = player
            compare(player.width, root.width)
            compare(player.height, root.width * 9 / 16)
            verify(player.clip)
            verify(!player.loading)
            verify(!player.playerIsReady)
            // The player script's address is an empty setting.
            compare(literalAfter(player.__pageHtml, "tag.src = ").length, 0)
            wait(250)
            compare(readySpy.count, 0)
            verify(!player.loading)
        }

        function test_callsBeforeReady_data() {
            return [
                { tag: "play", call: function (player) { player.play() } },
                { tag: "pause", call: function (player) { player.pause() } },
                { tag: "stop", call: function (player) { player.stop() } },
                { tag: "seekTo", call: function (player) { player.seekTo(10, true) } },
                { tag: "loadVideo", call: function (player) { player.loadVideo("other", true, {}) } },
                { tag: "runPlayerScript", call: function (player) { player.runPlayerScript("getVolume", function () {}) } }
            ]
        }

        function test_callsBeforeReady(data) {
            var player = createTemporaryObject(playerComponent, root, { videoId: "abc" })
            ignoreWarning("Player is not ready.")
            data.call(player)
            compare(player.videoId, "abc")
            var answered = false
            player.runJavaScript("1 + 1", function () { answered = true })
            verify(!answered)
        }
    }
}
