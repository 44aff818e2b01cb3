import QtQuick 2.12
import QtMultimedia 5.12
import "../audio/mediafiles.js" as MediaFiles

// A video with transparency: every frame holds the picture in its upper half and, in its lower
// half, a grey mask whose blue channel is the picture's alpha. Only the upper half is shown.
Item {
    id: alphaVideo

    property alias autoLoad: player.autoLoad
    property alias autoPlay: player.autoPlay
    property alias loops: player.loops
    property alias muted: player.muted
    property alias playbackRate: player.playbackRate
    property alias source: player.source
    property alias volume: player.volume
    property alias availability: player.availability
    property alias bufferProgress: player.bufferProgress
    property alias duration: player.duration
    property alias error: player.error
    property alias errorString: player.errorString
    property alias hasAudio: player.hasAudio
    property alias hasVideo: player.hasVideo
    property alias metaData: player.metaData
    property alias playbackState: player.playbackState
    property alias position: player.position
    property alias seekable: player.seekable
    property alias status: player.status
    property alias fillMode: output.fillMode
    property alias orientation: output.orientation

    signal paused
    signal playing
    signal stopped

    // The whole frame's size (both halves) once known.
    property size __sourceSize: Qt.size(0, 0)
    // Whether a width or height was given: they are known at completion, before the video's
    // size, while the implicit size is still 0.
    property bool __widthSet: false
    property bool __heightSet: false
    readonly property real __visibleSourceHeight: __sourceSize.height / 2

    implicitWidth: __sourceSize.height <= 0 ? 0
                   : __heightSet && !__widthSet ? __sourceSize.width * (2 * height / __sourceSize.height)
                   : __sourceSize.width
    implicitHeight: __sourceSize.width <= 0 ? 0
                    : __widthSet && !__heightSet ? __sourceSize.height * (width / __sourceSize.width) / 2
                    : __visibleSourceHeight

    // The size of the shown picture: the upper half of the frame fitted into the item.
    readonly property size __drawnSize: {
        var w = __sourceSize.width, h = __visibleSourceHeight
        if (w <= 0 || h <= 0 || width <= 0 || height <= 0)
            return Qt.size(width, height)
        if (output.fillMode === VideoOutput.PreserveAspectFit) {
            var fit = Math.max(w / width, h / height)
            return Qt.size(w / fit, h / fit)
        }
        if (output.fillMode === VideoOutput.PreserveAspectCrop) {
            var crop = Math.min(w / width, h / height)
            return Qt.size(w / crop, h / crop)
        }
        return Qt.size(width, height)
    }

    clip: true

    function play() {
        var missing = MediaFiles.missingFile(typeof fileUtils !== "undefined" ? fileUtils : null,
                                             player.source)
        if (missing !== "") {
            console.warn("AlphaVideo: the video file does not exist:", missing)
            stop()
            return
        }
        player.play()
        sizePlayer.play()
    }

    function pause() {
        player.pause()
        sizePlayer.pause()
    }

    function stop() {
        player.stop()
        sizePlayer.stop()
    }

    function seek(offset) {
        player.seek(offset)
    }

    function __updateSourceSize() {
        var resolution = sizePlayer.metaData ? sizePlayer.metaData.resolution : undefined
        var size = resolution && resolution.width > 0 && resolution.height > 0
                ? resolution : sizeOutput.sourceRect
        if (size && size.width > 0 && size.height > 0)
            __sourceSize = Qt.size(size.width, size.height)
    }

    MediaPlayer {
        id: player
        onPaused: alphaVideo.paused()
        onPlaying: alphaVideo.playing()
        onStopped: alphaVideo.stopped()
        onError: console.warn("AlphaVideo: the video could not be played:", errorString,
                              "- for source:", source)
    }

    // Plays the same source only to learn the video's size.
    MediaPlayer {
        id: sizePlayer
        source: player.source
        autoPlay: player.autoPlay
        muted: true
        loops: player.loops
        onStatusChanged: alphaVideo.__updateSourceSize()
    }

    Connections {
        target: sizePlayer.metaData
        ignoreUnknownSignals: true
        function onMetaDataChanged() { alphaVideo.__updateSourceSize() }
    }

    VideoOutput {
        id: sizeOutput
        source: sizePlayer
        width: alphaVideo.width
        height: 2 * alphaVideo.height
        fillMode: output.fillMode
        opacity: 0
        onSourceRectChanged: alphaVideo.__updateSourceSize()
    }

    // The whole frame, stretched to twice the shown picture's height and drawn only through
    // the shader below.
    VideoOutput {
        id: output
        source: player
        width: alphaVideo.__drawnSize.width
        height: 2 * alphaVideo.__drawnSize.height
        fillMode: VideoOutput.PreserveAspectFit
        visible: false
    }

    ShaderEffect {
        id: picture
        objectName: "alphaVideoPicture"
        width: alphaVideo.__drawnSize.width
        height: alphaVideo.__drawnSize.height
        x: (alphaVideo.width - width) / 2
        y: (alphaVideo.height - height) / 2
        property variant source: ShaderEffectSource {
            sourceItem: output
            hideSource: true
        }
        fragmentShader: "
            varying highp vec2 qt_TexCoord0;
            uniform sampler2D source;
            uniform lowp float qt_Opacity;
            void main() {
                highp vec2 upper = vec2(qt_TexCoord0.x, qt_TexCoord0.y * 0.5);
                lowp vec4 colour = texture2D(source, upper);
                lowp float alpha = texture2D(source, upper + vec2(0.0, 0.5)).b;
                gl_FragColor = vec4(colour.rgb * alpha, alpha) * qt_Opacity;
            }"
    }

    Component.onCompleted: {
        __widthSet = width > 0
        __heightSet = height > 0
    }
}
