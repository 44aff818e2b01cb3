import QtQuick 2.12

// Marks a selected entity: while the entity's entityState is "entitySelected", the opacity of
// its opacityChangeItemWhileSelected (else of the entity) runs 1 → 0.5 → 1 in two 500 ms
// steps, over and over; leaving the state gives it its full opacity back.
Item {
    id: selection

    property var entity: parent
    property Item target: entity && entity.opacityChangeItemWhileSelected
                          ? entity.opacityChangeItemWhileSelected : entity

    state: entity && entity.entityState === "entitySelected" ? "selected" : ""
    states: State {
        name: "selected"
    }

    SequentialAnimation {
        running: selection.state === "selected"
        loops: Animation.Infinite
        onRunningChanged: {
            if (!running && selection.target)
                selection.target.opacity = 1
        }

        NumberAnimation {
            target: selection.target
            property: "opacity"
            from: 1
            to: 0.5
            duration: 500
        }
        NumberAnimation {
            target: selection.target
            property: "opacity"
            to: 1
            duration: 500
        }
    }
}
