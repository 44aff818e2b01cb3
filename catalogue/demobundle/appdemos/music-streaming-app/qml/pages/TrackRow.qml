import QtQuick 2.12
import Zento 3.0

// A track with its cover, artist and length; the playing one is marked.
SimpleRow {
    property string trackId
    readonly property var track: app.library.tracks[trackId]
    readonly property bool current: app.currentTrack === track

    objectName: "track_" + trackId
    text: track.title
    detailText: track.artist + " · " + track.length
    imageSource: app.asset(track.cover)
    autoSizeImage: false
    showDisclosure: false
    textItem.color: current ? Theme.tintColor : Theme.textColor
}
