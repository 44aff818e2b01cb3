import QtQuick 2.12
import Orvix 2.0 as Native

// A slot of a converted skeleton: placed by its bone, it shows one attachment at a time in
// its colour.
Item {
    id: slot

    property Native.BoneTransform bone: null
    property Item setupAttachment: null
    property Item attachment: null
    property color setupColor: "#FFFFFFFF"
    property color color: "#FFFFFFFF"

    transform: bone ? [bone] : []

    // Hides the previous attachment and shows the given one inside the slot; null hides the
    // slot.
    function attach(item) {
        if (attachment && attachment !== item)
            attachment.visible = false
        attachment = item
        if (!item) {
            visible = false
            return
        }
        item.parent = slot
        item.visible = true
        visible = true
    }

    function reset() {
        attach(setupAttachment)
        color = setupColor
    }

    Component.onCompleted: reset()
}
