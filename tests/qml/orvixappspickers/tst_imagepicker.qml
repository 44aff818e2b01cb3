import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// The image picker over a stand-in gallery: ordered selection by taps and calls, the maximum,
// renumbering, and photos whose files cannot be had.
Item {
    id: root
    width: 400
    height: 600

    TestCase {
        id: testCase
        name: "ImagePicker"
        when: windowShown

        Component {
            id: pickerComponent
            ImagePicker { anchors.fill: parent }
        }

        // A gallery of twelve photos; "broken" photos have no thumbnail, and the full file of
        // "missing" photos cannot be fetched.
        QtObject {
            id: galleryNativeUtils
            property var galleryPhotos: []
            property int fetches: 0
            property var requested: []
            function fetchGalleryPhotos() {
                fetches++
                var photos = []
                for (var i = 0; i < 12; ++i) {
                    photos.push({ id: "photo-" + i,
                                  thumbnailPath: i === 11 ? Qt.resolvedUrl("data/none.png")
                                                          : Qt.resolvedUrl("data/photo.png") })
                }
                galleryPhotos = photos
            }
            function getCachedAssetPath(id, callback) {
                requested = requested.concat([id])
                if (id === "photo-9")
                    callback(false, "")
                else
                    callback(true, "/gallery/full/" + id + ".jpg")
            }
            function provideSelectionFeedback() {}
        }

        SignalSpy { id: clickSpy; signalName: "photoClicked" }

        function init() {
            galleryNativeUtils.galleryPhotos = []
            galleryNativeUtils.fetches = 0
            galleryNativeUtils.requested = []
            zentoTest.setNativeUtils(galleryNativeUtils)
        }

        function cleanup() {
            zentoTest.setNativeUtils(null)
            clickSpy.clear()
            clickSpy.target = null
        }

        function createPicker(properties) {
            var picker = createTemporaryObject(pickerComponent, root, properties)
            verify(picker)
            tryCompare(picker, "count", 12)
            return picker
        }

        function cell(picker, index) {
            picker.positionViewAtIndex(index, GridView.Contain)
            var found = null
            tryVerify(function () {
                found = findChild(picker, "imagePickerCell" + index)
                return found !== null && (index === 11 || found.thumbnailReady)
            }, 20000, "cell " + index + " is shown")
            return found
        }

        function tap(picker, index) {
            var target = cell(picker, index)
            mouseClick(target, target.width / 2, target.height / 2)
        }

        function paths(indices) {
            return indices.map(function (index) { return "/gallery/full/photo-" + index + ".jpg" })
        }

        function test_gallery() {
            var picker = createPicker()
            compare(galleryNativeUtils.fetches, 1)
            compare(picker.columns, 4)
            compare(picker.cellWidth, 100)
            compare(picker.cellHeight, 100)
            compare(picker.selectedCount, 0)
            verify(picker.scrollIndicatorVisible)
            picker.scrollIndicatorVisible = false
            verify(!picker.scrollIndicatorVisible)
        }

        function test_noAutomaticFetch() {
            var picker = createTemporaryObject(pickerComponent, root, { autoFetchGalleryPhotos: false })
            compare(galleryNativeUtils.fetches, 0)
            compare(picker.count, 0)
        }

        function test_desktopGalleryIsEmpty() {
            zentoTest.setNativeUtils(null)
            var picker = createTemporaryObject(pickerComponent, root)
            compare(picker.count, 0)
            picker.select(0)
            compare(picker.selectedCount, 0)
        }

        function test_tapsSelectInOrder() {
            var picker = createPicker()
            clickSpy.target = picker
            tap(picker, 4)
            tap(picker, 1)
            tap(picker, 7)
            compare(clickSpy.count, 3)
            compare(clickSpy.signalArguments[1][0], 1)
            compare(picker.selectionIndices, [4, 1, 7])
            compare(picker.selection, paths([4, 1, 7]))
            compare(picker.selectedCount, 3)
            compare(cell(picker, 4).selectionNumber, 1)
            compare(cell(picker, 7).selectionNumber, 3)
            // A second tap deselects.
            tap(picker, 1)
            compare(picker.selectionIndices, [4, 7])
            compare(cell(picker, 7).selectionNumber, 2)
            compare(clickSpy.count, 4)
        }

        function test_tapsWithoutAutoSelection() {
            var picker = createPicker({ autoSelectClickedPhotos: false })
            clickSpy.target = picker
            tap(picker, 2)
            compare(clickSpy.count, 1)
            compare(picker.selectedCount, 0)
        }

        function test_tapOnMissingThumbnail() {
            var picker = createPicker()
            clickSpy.target = picker
            var broken = cell(picker, 11)
            verify(!broken.thumbnailReady)
            mouseClick(broken, broken.width / 2, broken.height / 2)
            compare(clickSpy.count, 0)
            compare(picker.selectedCount, 0)
        }

        function test_maximum_data() {
            return [
                { tag: "default maximum", maximum: undefined, selected: 10 },
                { tag: "three", maximum: 3, selected: 3 }
            ]
        }

        function test_maximum(data) {
            var picker = createPicker(data.maximum === undefined
                                      ? {} : { maximumNumberOfSelection: data.maximum })
            var order = [10, 0, 1, 2, 3, 4, 5, 6, 7, 8, 11]
            for (var i = 0; i < order.length; ++i)
                picker.select(order[i])
            compare(picker.selectedCount, data.selected)
            compare(picker.selectionIndices, order.slice(0, data.selected))
            compare(picker.selection, paths(order.slice(0, data.selected)))
            // Only the photos that could still be selected were fetched.
            compare(galleryNativeUtils.requested.length, data.selected)
            // Selecting again changes nothing.
            picker.select(order[0])
            compare(picker.selectedCount, data.selected)
        }

        function test_deselectRenumbers() {
            var picker = createPicker()
            picker.select(3)
            picker.select(5)
            picker.select(8)
            compare(cell(picker, 8).selectionNumber, 3)
            picker.deselect(5)
            compare(picker.selectionIndices, [3, 8])
            compare(picker.selection, paths([3, 8]))
            compare(cell(picker, 8).selectionNumber, 2)
            compare(cell(picker, 5).selectionNumber, 0)
            // The full file is known now: no second fetch.
            picker.select(5)
            compare(picker.selectionIndices, [3, 8, 5])
            compare(galleryNativeUtils.requested, ["photo-3", "photo-5", "photo-8"])
            picker.clearSelection()
            compare(picker.selectedCount, 0)
            compare(picker.selection, [])
        }

        function test_unavailableFile() {
            var picker = createPicker()
            ignoreWarning("ImagePicker: Could not load an image from the device. If you synchronize "
                          + "your photos to iCloud on iOS, check your network connection and iCloud "
                          + "settings.")
            picker.select(9)
            compare(picker.selectedCount, 0)
            picker.select(2)
            compare(picker.selectionIndices, [2])
        }
    }
}
