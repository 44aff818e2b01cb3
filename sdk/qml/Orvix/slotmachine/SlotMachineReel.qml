import QtQuick 2.12
import "private"

// One reel of a slot machine. Without a width, model or delegate of its own it takes the
// machine's.
Item {
    id: reel
    // The machine knows its reels by this marker; the object name is the app's to change.
    readonly property bool __isSlotMachineReel: true
    objectName: "__slotMachineReel"

    property var model: null
    property Component delegate: null
    property var slotMachineRef: null

    readonly property alias __container: container

    // Emitted when the reel spins for the first time.
    signal spinStarted

    height: slotMachineRef ? slotMachineRef.height : 0

    ReelItemContainer {
        id: container
        reel: reel
        onSpinStarted: reel.spinStarted()
    }
}
