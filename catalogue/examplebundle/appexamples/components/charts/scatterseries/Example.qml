import QtQuick 2.12
import QtCharts 2.3
import Zento 3.0

// A ScatterSeries marks single points; the button adds twenty random points.
App {
    id: app

    function rnd(min, max) {
        return Math.round(min + Math.random() * (max - min))
    }

    function scatter() {
        for (var i = 0; i < 20; i++)
            series.append(Math.random() * 10, Math.random() * 10)
    }

    NavigationStack {
        Page {
            title: "ScatterSeries"

            ChartView {
                id: chart
                anchors.fill: parent
                anchors.bottomMargin: button.height + dp(16)
                title: "Random points"
                antialiasing: true
                legend.alignment: Qt.AlignBottom
                ValueAxis { id: xAxis; min: 0; max: 10 }
                ValueAxis { id: yAxis; min: 0; max: 10 }
                ScatterSeries {
                    id: series
                    name: "Samples"
                    axisX: xAxis
                    axisY: yAxis
                    markerSize: 12
                    XYPoint { x: 2; y: 3 }
                    XYPoint { x: 5; y: 7 }
                    XYPoint { x: 8; y: 4 }
                }
            }

            AppButton {
                id: button
                anchors.bottom: parent.bottom
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Add 20 points"
                onClicked: app.scatter()
            }
        }
    }
}
