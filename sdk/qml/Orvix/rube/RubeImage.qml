import QtQuick 2.12

// An image read from a RUBE scene: its file below the assets folder, its place and size from
// its four corners, its angle, mirroring and filter.
Image {
    id: image

    signal internalInit(var imageJSON, var world)
    signal initialized()

    objectName: "rubeImage"
    fillMode: Image.Stretch

    onInternalInit: {
        if (imageJSON.hasOwnProperty("flip"))
            mirror = imageJSON.flip
        if (imageJSON.hasOwnProperty("filter")) {
            if (imageJSON.filter === 0)
                smooth = false
            else if (imageJSON.filter === 1)
                smooth = true
            else
                console.warn("RubeImage: Invalid filter setting: " + imageJSON.filter)
        }
    }
}
