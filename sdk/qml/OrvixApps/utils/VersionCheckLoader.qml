import QtQuick 2.12
import OrvixApps 1.0

// Loads the version-check document (usually a VersionCheckDialog kept on the app's web server)
// in publish builds. A packaged document loads directly; a remote one only over HTTPS, whose
// certificate the network layer verifies; any other network scheme stays unloaded.
Item {
    id: versionLoader

    property alias active: loader.active
    property url source

    readonly property url __allowedSource: __check(source)

    function __check(url) {
        var text = url.toString()
        if (text === "")
            return ""
        var match = /^([a-zA-Z][a-zA-Z0-9+.-]*):/.exec(text)
        var scheme = match ? match[1].toLowerCase() : ""
        if (scheme === "" || scheme === "file" || scheme === "qrc" || scheme === "assets"
                || scheme === "https")
            return url
        console.warn("VersionCheckLoader: not loading " + text + ": only https or packaged sources load")
        return ""
    }

    anchors.fill: parent
    z: 1
    visible: loader.status === Loader.Ready

    Loader {
        id: loader
        anchors.fill: parent
        asynchronous: true
        active: system.publishBuild
        source: versionLoader.__allowedSource
    }
}
