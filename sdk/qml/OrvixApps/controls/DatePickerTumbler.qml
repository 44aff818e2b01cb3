import QtQuick 2.12
import QtQuick.Controls 2.12 as QC2

// One wheel of the date picker: its entries' texts come from `formatter`, and once `ready` every
// change of the current index is handed to `changeHandler`.
QC2.Tumbler {
    id: tumbler

    // function (index) returning the text of an entry
    property var formatter: function (index) {
        return String(index)
    }
    // function (index) applying a user change
    property var changeHandler: null
    property bool ready: false
    property int entryAlignment: Text.AlignHCenter

    // The index to move to once the wheel has taken in its model's new row count.
    property int __settleIndex: -1

    // Moves to the index without reporting it. After rows were added to or removed from the
    // model, the wheel waits until its own count has followed: an index set before that would
    // be held against the old count.
    function moveTo(index) {
        ready = false
        if (model && model.count !== undefined && model.count !== count) {
            __settleIndex = index
            return
        }
        currentIndex = index
        ready = true
    }

    wrap: false

    onCurrentIndexChanged: {
        if (ready && changeHandler)
            changeHandler(currentIndex)
    }
    onCountChanged: {
        if (__settleIndex < 0 || model.count !== count)
            return
        currentIndex = __settleIndex
        __settleIndex = -1
        ready = true
    }
}
