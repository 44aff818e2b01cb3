import QtQuick 2.12
import Qt.labs.settings 1.0 as Labs
import OrvixApps 1.0

// A video player page in a web view, driven through the video service's player script. The
// page's base address (the service's origin) and the player script's address are settings of
// the program (group "videoPlayer": "pageBaseUrl" and "playerApiUrl"); while either is empty
// no web view is made and nothing is loaded.
//
// Values from data (the video id, the player parameters, script arguments) reach the page only
// as JSON literals, escaped so that they cannot end the page's script element.
Item {
    id: player

    property string videoId
    property bool autoplay: false
    property var playerVars: ({})
    property string playerReadyScript
    property string playerStateChangeScript
    property string playerPlaybackQualityChangeScript
    property string playerPlaybackRateChangeScript
    property string playerErrorScript
    property string playerApiChangeScript
    property string customHTML
    readonly property alias loading: internal.loading
    readonly property alias playerIsReady: internal.ready

    // The generated page, as loaded into the web view.
    readonly property alias __pageHtml: internal.pageHtml

    signal loadingFinished
    signal playerReady

    function loadVideo(videoId, autoplay, options) {
        if (!__checkReady())
            return
        internal.settingVideo = true
        player.videoId = videoId
        internal.settingVideo = false
        var settings = Object.assign({}, options || {})
        settings.autoplay = autoplay ? 1 : 0
        settings.videoId = videoId
        runJavaScript("loadVideo(" + __jsonLiteral(settings) + ", " + __jsonLiteral(!!autoplay)
                      + ")")
    }

    function play() {
        if (__checkReady())
            runJavaScript("playVideo()")
    }

    function pause() {
        if (__checkReady())
            runJavaScript("pauseVideo()")
    }

    function stop() {
        if (__checkReady())
            runJavaScript("stopVideo()")
    }

    function seekTo(seconds, allowSeekAhead) {
        if (__checkReady())
            runJavaScript("seekTo(" + __jsonLiteral(Number(seconds)) + ", "
                          + __jsonLiteral(!!allowSeekAhead) + ")")
    }

    function runPlayerScript(functionName, args, callback) {
        if (!__checkReady())
            return
        if (typeof args === "function" && callback === undefined) {
            callback = args
            args = []
        } else if (args === undefined) {
            args = []
        } else if (!Array.isArray(args)) {
            args = [args]
        }
        if (!/^[A-Za-z_$][A-Za-z0-9_$]*$/.test(String(functionName))) {
            console.warn("YouTubeWebPlayer: not a player function name:", functionName)
            return
        }
        runJavaScript("player." + functionName + "(" + args.map(__jsonLiteral).join(", ") + ")",
                      callback)
    }

    function runJavaScript(code, callback) {
        var view = viewLoader.item
        if (!view)
            return
        if (callback)
            view.runJavaScript(code, callback)
        else
            view.runJavaScript(code)
    }

    function __checkReady() {
        if (!internal.ready)
            console.warn("Player is not ready.")
        return internal.ready
    }

    // A JSON literal that is also safe inside an HTML script element.
    function __jsonLiteral(value) {
        var text = JSON.stringify(value === undefined ? null : value)
        return text.replace(/</g, "\\u003c").replace(/>/g, "\\u003e").replace(/&/g, "\\u0026")
                   .replace(/\u2028/g, "\\u2028").replace(/\u2029/g, "\\u2029")
    }

    function __playerParameters() {
        var merged = { "controls": 1, "disablekb": 0, "fs": 1, "showinfo": 1, "playsinline": 1 }
        var given = __takesPlayerVars(playerVars) ? playerVars || {} : internal.acceptedPlayerVars
        for (var key in given)
            merged[key] = given[key]
        merged.autoplay = autoplay ? 1 : 0
        return merged
    }

    function __eventFunction(name, script) {
        return "function " + name + "(event) {\n" + (name === "onPlayerReady"
                                                     ? "playerReady = true;\n" : "")
                + script + "\n}\n"
    }

    function __generatePage() {
        return "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
                + "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                + "<style>html, body { margin: 0; padding: 0; width: 100%; height: 100%; "
                + "overflow: hidden; background: #000; } #player { position: absolute; "
                + "left: 0; top: 0; width: 100%; height: 100%; }</style>\n"
                + "</head>\n<body>\n<div id=\"player\"></div>\n<script>\n"
                + "var player = null;\nvar playerReady = false;\n"
                + __eventFunction("onPlayerReady", playerReadyScript)
                + __eventFunction("onPlayerStateChange", playerStateChangeScript)
                + __eventFunction("onPlayerPlaybackQualityChange", playerPlaybackQualityChangeScript)
                + __eventFunction("onPlayerPlaybackRateChange", playerPlaybackRateChangeScript)
                + __eventFunction("onPlayerError", playerErrorScript)
                + __eventFunction("onPlayerApiChange", playerApiChangeScript)
                + "function onYouTubeIframeAPIReady() {\n"
                + "  player = new YT.Player(\"player\", {\n"
                + "    width: \"100%\",\n    height: \"100%\",\n"
                + "    videoId: " + __jsonLiteral(videoId) + ",\n"
                + "    playerVars: " + __jsonLiteral(__playerParameters()) + ",\n"
                + "    events: {\n"
                + "      onReady: onPlayerReady,\n"
                + "      onStateChange: onPlayerStateChange,\n"
                + "      onPlaybackQualityChange: onPlayerPlaybackQualityChange,\n"
                + "      onPlaybackRateChange: onPlayerPlaybackRateChange,\n"
                + "      onError: onPlayerError,\n"
                + "      onApiChange: onPlayerApiChange\n"
                + "    }\n  });\n}\n"
                + "function playVideo() { if (player) player.playVideo(); }\n"
                + "function pauseVideo() { if (player) player.pauseVideo(); }\n"
                + "function stopVideo() { if (player) player.stopVideo(); }\n"
                + "function loadVideo(settings, autoplay) {\n"
                + "  if (!player) return;\n"
                + "  player.loadVideoById(settings);\n"
                + "  if (autoplay) player.playVideo(); else player.stopVideo();\n}\n"
                + "function seekTo(seconds, allowSeekAhead) {\n"
                + "  if (player) player.seekTo(seconds, allowSeekAhead);\n}\n"
                + "function isPlayerReady() { return playerReady; }\n"
                + "(function () {\n"
                + "  var tag = document.createElement(\"script\");\n"
                + "  tag.src = " + __jsonLiteral(videoSettings.playerApiUrl) + ";\n"
                + "  document.head.appendChild(tag);\n})();\n"
                + "</script>\n" + customHTML + "\n</body>\n</html>\n"
    }

    // Makes the page again; a changed page is loaded anew and the player waits to report
    // again.
    function __refreshPage() {
        if (!internal.completed)
            return
        var page = __generatePage()
        if (page === internal.pageHtml)
            return
        internal.pageHtml = page
        internal.ready = false
        internal.pageLoaded = false
        __loadPage()
    }

    function __loadPage() {
        var view = viewLoader.item
        if (!view)
            return
        internal.loading = true
        view.loadHtml(internal.pageHtml, videoSettings.pageBaseUrl)
    }

    // Player parameters are an object of names and values (or nothing, for the defaults).
    function __takesPlayerVars(value) {
        return value === null || value === undefined
                || (typeof value === "object" && !Array.isArray(value))
    }

    // Parameters of another kind (a text would give one parameter per character) are refused
    // and the previous ones stay.
    function __playerVarsChanged() {
        if (playerVars === internal.acceptedPlayerVars)
            return
        if (!__takesPlayerVars(playerVars)) {
            console.warn("YouTubeWebPlayer: playerVars needs an object of player parameters, not "
                         + (Array.isArray(playerVars) ? "an array" : "a " + typeof playerVars))
            playerVars = internal.acceptedPlayerVars
            return
        }
        internal.acceptedPlayerVars = playerVars
        __videoChanged()
    }

    // A later video id or player parameters: a new video in the ready player, else a new page.
    function __videoChanged() {
        if (!internal.completed || internal.settingVideo)
            return
        if (internal.ready)
            loadVideo(videoId, autoplay, playerVars)
        else
            __refreshPage()
    }

    width: parent ? parent.width : 0
    height: width * 9 / 16
    clip: true

    onVideoIdChanged: __videoChanged()
    onPlayerVarsChanged: __playerVarsChanged()
    onPlayerReadyScriptChanged: __refreshPage()
    onPlayerStateChangeScriptChanged: __refreshPage()
    onPlayerPlaybackQualityChangeScriptChanged: __refreshPage()
    onPlayerPlaybackRateChangeScriptChanged: __refreshPage()
    onPlayerErrorScriptChanged: __refreshPage()
    onPlayerApiChangeScriptChanged: __refreshPage()
    onCustomHTMLChanged: __refreshPage()

    Component.onCompleted: {
        if (Qt.application.organization || Qt.application.domain) {
            var stored = settingsComponent.createObject(null)
            videoSettings.pageBaseUrl = stored.pageBaseUrl
            videoSettings.playerApiUrl = stored.playerApiUrl
            stored.destroy()
        }
        __playerVarsChanged() // the parameters given at creation
        internal.completed = true
        __refreshPage()
    }

    QtObject {
        id: internal
        property bool completed: false
        property bool settingVideo: false
        property bool loading: false
        property bool ready: false
        property bool pageLoaded: false
        property string pageHtml
        property var acceptedPlayerVars: ({})
    }

    // The "videoPlayer" settings, read at completion; none where the program has no identity
    // to keep settings under.
    QtObject {
        id: videoSettings
        property string pageBaseUrl
        property string playerApiUrl
    }

    Component {
        id: settingsComponent
        Labs.Settings {
            category: "videoPlayer"
            property string pageBaseUrl
            property string playerApiUrl
        }
    }

    Loader {
        id: viewLoader
        anchors.fill: parent
        active: internal.completed && videoSettings.pageBaseUrl !== ""
                && videoSettings.playerApiUrl !== ""
        source: "YouTubeWebPlayerView.qml"
        onLoaded: player.__loadPage()
    }

    Connections {
        target: viewLoader.item
        function onLoadEnded(succeeded) {
            internal.loading = false
            internal.pageLoaded = succeeded
            player.loadingFinished()
        }
    }

    // Asks the page whether the player is ready, while it is not.
    Timer {
        interval: 100
        repeat: true
        running: internal.pageLoaded && !internal.ready
        onTriggered: {
            player.runJavaScript("isPlayerReady()", function (ready) {
                if (!ready || internal.ready || !internal.pageLoaded)
                    return
                internal.ready = true
                player.playerReady()
                if (player.autoplay)
                    player.play()
            })
        }
    }
}
