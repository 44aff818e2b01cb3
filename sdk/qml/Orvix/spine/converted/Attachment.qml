import QtQuick 2.12

// An attachment of a converted skeleton; animations may move it into another slot, reset()
// moves it back under its setup parent.
Item {
    id: attachment

    property Item setupParent: null

    function reset() {
        if (setupParent && parent !== setupParent)
            parent = setupParent
    }

    Component.onCompleted: {
        if (!setupParent)
            setupParent = parent
        reset()
    }
}
