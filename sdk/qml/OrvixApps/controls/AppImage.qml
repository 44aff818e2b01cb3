import QtQuick 2.12

// An image that falls back to `defaultSource` when its source cannot be loaded.
Image {
    id: image

    property url defaultSource
    readonly property bool error: status === Image.Error
                                    || String(source) === String(defaultSource)

    source: defaultSource

    onStatusChanged: {
        if (status === Image.Error && String(source) !== String(defaultSource))
            source = defaultSource
    }
}
