import QtQuick 2.12
import Zento 3.0

// A price range picked with the two knobs of an AppRangeSlider.
App {
    id: app
    objectName: "apprangeslider-basic"

    NavigationStack {
        Page {
            title: "AppRangeSlider"

            Column {
                anchors.centerIn: parent
                spacing: dp(16)

                AppText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "From " + Math.round(range.first.value) + " € to " + Math.round(range.second.value) + " €"
                }
                AppRangeSlider {
                    id: range
                    width: dp(280)
                    from: 0; to: 500; stepSize: 10
                    first.value: 100
                    second.value: 300
                }
            }
        }
    }
}
