import QtQuick 2.12
import QtCharts 2.3
import Zento 3.0

// A LineSeries joins points with straight lines; the button appends a point.
App {
    id: app

    function rnd(min, max) {
        return Math.round(min + Math.random() * (max - min))
    }

    property int nextX: 6

    function addPoint() {
        series.append(nextX, rnd(0, 10))
        nextX++
        xAxis.max = Math.max(xAxis.max, nextX)
    }

    NavigationStack {
        Page {
            title: "LineSeries"

            ChartView {
                id: chart
                anchors.fill: parent
                anchors.bottomMargin: button.height + dp(16)
                title: "Temperature"
                antialiasing: true
                legend.alignment: Qt.AlignBottom
                ValueAxis { id: xAxis; min: 0; max: 6 }
                ValueAxis { id: yAxis; min: 0; max: 10 }
                LineSeries {
                    id: series
                    name: "Measured"
                    axisX: xAxis
                    axisY: yAxis
                    XYPoint { x: 0; y: 2 }
                    XYPoint { x: 1; y: 4 }
                    XYPoint { x: 2; y: 3 }
                    XYPoint { x: 3; y: 7 }
                    XYPoint { x: 4; y: 6 }
                    XYPoint { x: 5; y: 8 }
                }
            }

            AppButton {
                id: button
                anchors.bottom: parent.bottom
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Add point"
                onClicked: app.addPoint()
            }
        }
    }
}
