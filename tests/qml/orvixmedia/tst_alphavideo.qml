import QtQuick 2.12
import QtTest 1.12
import QtMultimedia 5.12
import Zento 3.0

// The alpha video's size and the place of its picture against stand-in players, whose video
// size the test gives.
Item {
    id: root
    width: 800
    height: 800

    Component {
        id: videoComponent
        AlphaVideo {
            source: Qt.resolvedUrl("tst_alphavideo.qml") // any file that exists
        }
    }

    TestCase {
        name: "AlphaVideo"
        when: windowShown

        // The two stand-in players: the shown one and the one that learns the size.
        function players(video) {
            var found = []
            for (var i = 0; i < video.resources.length; ++i) {
                if (video.resources[i].playCalls !== undefined)
                    found.push(video.resources[i])
            }
            return found
        }

        function picture(video) {
            return findChild(video, "alphaVideoPicture")
        }

        function test_sizing_data() {
            return [
                { tag: "no size: the source's width and half its height", props: {},
                  resolution: Qt.size(640, 960), metaData: true,
                  size: [640, 480], picture: [0, 0, 640, 480] },
                { tag: "size from the output when the metadata has none", props: {},
                  resolution: Qt.size(640, 960), metaData: false,
                  size: [640, 480], picture: [0, 0, 640, 480] },
                { tag: "only a width: the height follows", props: { width: 320 },
                  resolution: Qt.size(640, 960), metaData: true,
                  size: [320, 240], picture: [0, 0, 320, 240] },
                { tag: "only a height: the width follows", props: { height: 240 },
                  resolution: Qt.size(640, 960), metaData: true,
                  size: [320, 240], picture: [0, 0, 320, 240] },
                { tag: "fitted into a square, centred",
                  props: { width: 400, height: 400, fillMode: VideoOutput.PreserveAspectFit },
                  resolution: Qt.size(640, 960), metaData: true,
                  size: [400, 400], picture: [0, 50, 400, 300] },
                { tag: "cropped to a square, centred",
                  props: { width: 400, height: 400, fillMode: VideoOutput.PreserveAspectCrop },
                  resolution: Qt.size(640, 960), metaData: true,
                  size: [400, 400], picture: [-66.667, 0, 533.333, 400] },
                { tag: "stretched over a square",
                  props: { width: 400, height: 400, fillMode: VideoOutput.Stretch },
                  resolution: Qt.size(640, 960), metaData: true,
                  size: [400, 400], picture: [0, 0, 400, 400] },
                { tag: "an empty size is no size", props: {},
                  resolution: Qt.size(0, 960), metaData: true,
                  size: [0, 0], picture: [0, 0, 0, 0] }
            ]
        }

        function test_sizing(data) {
            var video = createTemporaryObject(videoComponent, root, data.props)
            var sizePlayer = players(video)[1]
            if (data.metaData)
                sizePlayer.resolution = data.resolution
            else
                sizePlayer.setResolutionWithoutMetaData(data.resolution)
            compare([video.width, video.height], data.size)
            var shown = picture(video)
            var place = shown.mapToItem(video, 0, 0)
            var expected = data.picture
            fuzzyCompare(place.x, expected[0], 0.01, "x")
            fuzzyCompare(place.y, expected[1], 0.01, "y")
            fuzzyCompare(shown.width, expected[2], 0.01, "width")
            fuzzyCompare(shown.height, expected[3], 0.01, "height")
            verify(video.clip)
        }

        function test_controlsActOnBothPlayers() {
            var video = createTemporaryObject(videoComponent, root)
            var both = players(video)
            var states = function () {
                return [video.playbackState, both[0].playbackState, both[1].playbackState]
            }
            video.play()
            compare(states(), [MediaPlayer.PlayingState, MediaPlayer.PlayingState,
                               MediaPlayer.PlayingState])
            video.seek(300)
            compare([both[0].position, both[1].position], [300, 0])
            video.pause()
            compare(states(), [MediaPlayer.PausedState, MediaPlayer.PausedState,
                               MediaPlayer.PausedState])
            video.stop()
            compare(states(), [MediaPlayer.StoppedState, MediaPlayer.StoppedState,
                               MediaPlayer.StoppedState])
        }

        function test_autoPlayStartsBoth() {
            var video = createTemporaryObject(videoComponent, root, { autoPlay: true })
            var both = players(video)
            compare([both[0].playbackState, both[1].playbackState],
                    [MediaPlayer.PlayingState, MediaPlayer.PlayingState])
            verify(both[1].muted)
        }

        function test_missingFileWarnsAndStaysStopped() {
            var video = createTemporaryObject(videoComponent, root,
                                              { source: "file:///nowhere/intro.mp4" })
            ignoreWarning(new RegExp("AlphaVideo: the video file does not exist: .*/nowhere/intro\\.mp4"))
            video.play()
            var both = players(video)
            compare([both[0].playCalls, both[1].playCalls], [0, 0])
            compare(video.playbackState, MediaPlayer.StoppedState)
        }
    }
}
