import QtQuick 2.12
import QtCharts 2.3
import Zento 3.0

// A PieSeries shows shares of a whole; the button pulls the next slice out.
App {
    id: app

    function rnd(min, max) {
        return Math.round(min + Math.random() * (max - min))
    }

    property int exploded: -1

    function explodeNext() {
        exploded = (exploded + 1) % series.count
        for (var i = 0; i < series.count; i++)
            series.at(i).exploded = i === exploded
    }

    NavigationStack {
        Page {
            title: "PieSeries"

            ChartView {
                id: chart
                anchors.fill: parent
                anchors.bottomMargin: button.height + dp(16)
                title: "Time spent"
                antialiasing: true
                legend.alignment: Qt.AlignBottom
                PieSeries {
                    id: series
                    PieSlice { label: "Work"; value: 8; labelVisible: true }
                    PieSlice { label: "Sleep"; value: 7; labelVisible: true }
                    PieSlice { label: "Travel"; value: 2; labelVisible: true }
                    PieSlice { label: "Leisure"; value: 4; labelVisible: true }
                }
            }

            AppButton {
                id: button
                anchors.bottom: parent.bottom
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Next slice"
                onClicked: app.explodeNext()
            }
        }
    }
}
