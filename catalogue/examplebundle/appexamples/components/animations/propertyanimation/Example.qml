import QtQuick 2.12
import Zento 3.0

// A PropertyAnimation moves the plane across the page and back without end; the easing
// curve chosen below changes how it speeds up and slows down.
App {
    id: app
    objectName: "propertyanimation-basic"

    readonly property var curves: [Easing.Linear, Easing.InOutQuad, Easing.OutBounce, Easing.InOutBack]
    readonly property var curveNames: ["Linear", "InOutQuad", "OutBounce", "InOutBack"]
    property int curve: 1

    NavigationStack {
        Page {
            title: "PropertyAnimation"

            Icon {
                id: plane
                objectName: "plane"
                y: parent.height / 3
                icon: IconType.plane
                size: dp(48)
                color: Theme.tintColor

                SequentialAnimation on x {
                    loops: Animation.Infinite
                    // The end points are taken when the animation starts: wait for the page's size.
                    running: plane.parent.width > 0
                    PropertyAnimation { to: plane.parent.width - plane.width; duration: 1500; easing.type: app.curves[app.curve] }
                    PropertyAnimation { to: 0; duration: 1500; easing.type: app.curves[app.curve] }
                }
            }

            AppButton {
                anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter; bottomMargin: dp(16) }
                text: "Easing: " + app.curveNames[app.curve]
                onClicked: app.curve = (app.curve + 1) % app.curves.length
            }
        }
    }
}
