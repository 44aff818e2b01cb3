import QtQuick 2.12
import Zento 3.0

// An onboarding tour made of one AppToolTip whose target and text change from step to step:
// a tap anywhere moves the tip on to the next item, and after the last step the tour ends.
App {
    id: app
    objectName: "apptooltip-onboarding-tour"

    // Each step: the item the tip points at and what it says.
    readonly property var steps: [
        { target: searchField, text: "Type here to search your notes." },
        { target: addButton, text: "Add a new note with this button." },
        { target: settingsItem, text: "Settings live up here." }
    ]
    property int step: 0

    function showStep(index) {
        step = index
        if (index >= steps.length) {
            tour.close()
            return
        }
        tour.target = steps[index].target
        tour.text = steps[index].text + (index + 1 < steps.length ? "\n(Tap to go on.)" : "\n(Tap to finish.)")
        tour.open()
    }

    NavigationStack {
        Page {
            title: "Onboarding Tour"
            rightBarItem: IconButtonBarItem {
                id: settingsItem
                icon: IconType.cog
                title: "Settings"
            }

            Column {
                anchors.centerIn: parent
                width: parent.width - dp(32)
                spacing: dp(16)

                AppTextField { id: searchField; width: parent.width; placeholderText: "Search notes" }
                AppButton { id: addButton; anchors.horizontalCenter: parent.horizontalCenter; text: "Add note" }
                AppText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: app.step < app.steps.length ? "Step " + (app.step + 1) + " of " + app.steps.length
                                                      : "Tour finished"
                }
                AppButton {
                    anchors.horizontalCenter: parent.horizontalCenter
                    flat: true
                    text: "Start the tour again"
                    onClicked: app.showStep(0)
                }
            }

            AppToolTip {
                id: tour
                closeOnBackgroundClick: false
                onBackgroundClicked: app.showStep(app.step + 1)
            }

            // The tour starts once the page is laid out, so that the tip finds its target.
            Timer {
                interval: 300
                running: true
                onTriggered: app.showStep(0)
            }
        }
    }
}
