import QtQuick 2.12
import OrvixApps 1.0

// A grid of the device's gallery photos with ordered multi-selection. Selecting a photo first
// fetches its full-size file from the device; the selection lists keep the order of selection.
GridView {
    id: picker

    property int columns: Math.max(1, Math.floor(flow === GridView.FlowTopToBottom
                                                 ? height / targetCellSize
                                                 : width / targetCellSize))
    property real targetCellSize: Theme.dp(100)
    property int maximumNumberOfSelection: 10
    readonly property var selection: __selection
    readonly property var selectionIndices: __selectionIndices
    readonly property int selectedCount: __selectionIndices.length
    property color selectionColor: Theme.backgroundColor
    property color selectionTintColor: Theme.tintColor
    // Shown over a selected or pressed cell; its loader gives `selectionNumber` (0 when not
    // selected).
    property Component selectionDelegate: Item {
        id: overlay
        readonly property int number: parent ? parent.selectionNumber : 0
        Rectangle {
            anchors.fill: parent
            color: Qt.rgba(picker.selectionColor.r, picker.selectionColor.g,
                           picker.selectionColor.b, 0.5)
        }
        Rectangle {
            visible: overlay.number > 0
            width: Theme.dp(24)
            height: width
            radius: width / 2
            color: picker.selectionColor
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: Theme.dp(5)
            AppText {
                anchors.centerIn: parent
                text: overlay.number
                fontSize: 10
                color: picker.selectionTintColor
            }
        }
    }
    property bool autoFetchGalleryPhotos: true
    property bool autoSelectClickedPhotos: true
    property alias scrollIndicatorVisible: indicator.visible

    property var __selection: []
    property var __selectionIndices: []
    // Full-size paths known so far and the fetches under way, by photo index.
    property var __fullPaths: ({})
    property var __pending: ({})

    signal photoClicked(int photoIndex)

    function select(photoIndex) {
        if (__isSelected(photoIndex) || __pending[photoIndex] || __isFull())
            return
        var known = __fullPaths[photoIndex]
        if (known) {
            __append(photoIndex, known)
            return
        }
        var photo = __photo(photoIndex)
        if (!photo)
            return
        __setPending(photoIndex, true)
        nativeUtils.getCachedAssetPath(photo.id, function (success, path) {
            __setPending(photoIndex, false)
            if (!success || !path) {
                console.warn("ImagePicker: Could not load an image from the device. If you "
                             + "synchronize your photos to iCloud on iOS, check your network "
                             + "connection and iCloud settings.")
                return
            }
            var paths = Object.assign({}, __fullPaths)
            paths[photoIndex] = path
            __fullPaths = paths
            // The limit may have been reached while the file was being fetched.
            if (!__isSelected(photoIndex) && !__isFull())
                __append(photoIndex, path)
        })
    }

    function deselect(photoIndex) {
        var at = __selectionIndices.indexOf(photoIndex)
        if (at < 0)
            return
        var indices = __selectionIndices.slice()
        var paths = __selection.slice()
        indices.splice(at, 1)
        paths.splice(at, 1)
        __selection = paths
        __selectionIndices = indices
    }

    function clearSelection() {
        __selection = []
        __selectionIndices = []
    }

    function __isSelected(photoIndex) {
        return __selectionIndices.indexOf(photoIndex) >= 0
    }

    function __isFull() {
        return __selectionIndices.length >= maximumNumberOfSelection
    }

    function __append(photoIndex, path) {
        __selection = __selection.concat([path])
        __selectionIndices = __selectionIndices.concat([photoIndex])
    }

    function __setPending(photoIndex, pending) {
        var copy = Object.assign({}, __pending)
        if (pending)
            copy[photoIndex] = true
        else
            delete copy[photoIndex]
        __pending = copy
    }

    function __photo(photoIndex) {
        return photoIndex >= 0 && photoIndex < galleryModel.count ? galleryModel.get(photoIndex)
                                                                  : null
    }

    function __cellClicked(photoIndex) {
        photoClicked(photoIndex)
        if (!autoSelectClickedPhotos)
            return
        if (__isSelected(photoIndex))
            deselect(photoIndex)
        else
            select(photoIndex)
    }

    cellWidth: (flow === GridView.FlowTopToBottom ? height : width) / columns
    cellHeight: cellWidth
    model: galleryModel

    Component.onCompleted: {
        if (autoFetchGalleryPhotos)
            nativeUtils.fetchGalleryPhotos()
    }

    JsonListModel {
        id: galleryModel
        keyField: "id"
        source: nativeUtils.galleryPhotos || []
    }

    ScrollIndicator {
        id: indicator
        flickable: picker
    }

    delegate: Item {
        id: cell

        readonly property int selectionNumber: picker.__selectionIndices.indexOf(index) + 1
        readonly property bool thumbnailReady: thumbnail.status === Image.Ready
        property bool reloading: false

        objectName: "imagePickerCell" + index
        width: picker.cellWidth
        height: picker.cellHeight
        clip: true

        Image {
            id: thumbnail
            anchors.fill: parent
            asynchronous: true
            autoTransform: true
            fillMode: Image.PreserveAspectCrop
            sourceSize.width: cell.width
            sourceSize.height: cell.height
            source: cell.reloading ? "" : (model.thumbnailPath || "")
        }

        Icon {
            anchors.centerIn: parent
            visible: !cell.thumbnailReady
            icon: IconType.pictureo
            size: cell.width * 0.2
            color: Theme.secondaryTextColor
        }

        AppActivityIndicator {
            anchors.centerIn: parent
            width: cell.width * 0.4
            height: width
            visible: !!picker.__pending[index]
        }

        Loader {
            anchors.fill: parent
            active: cell.selectionNumber > 0 || tapArea.pressed
            sourceComponent: picker.selectionDelegate
            property int selectionNumber: cell.selectionNumber
        }

        MouseArea {
            id: tapArea
            anchors.fill: parent
            onClicked: {
                if (!cell.thumbnailReady) {
                    // Try the thumbnail again; the tap does nothing else.
                    cell.reloading = true
                    cell.reloading = false
                    return
                }
                picker.__cellClicked(index)
            }
        }
    }
}
