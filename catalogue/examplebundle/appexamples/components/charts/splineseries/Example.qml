import QtQuick 2.12
import QtCharts 2.3
import Zento 3.0

// A SplineSeries draws a smooth curve through its points; the button draws new ones.
App {
    id: app

    function rnd(min, max) {
        return Math.round(min + Math.random() * (max - min))
    }

    function shuffle() {
        for (var i = 0; i < series.count; i++)
            series.replace(series.at(i).x, series.at(i).y, series.at(i).x, rnd(0, 10))
    }

    NavigationStack {
        Page {
            title: "SplineSeries"

            ChartView {
                id: chart
                anchors.fill: parent
                anchors.bottomMargin: button.height + dp(16)
                title: "Smooth curve"
                antialiasing: true
                legend.alignment: Qt.AlignBottom
                ValueAxis { id: xAxis; min: 0; max: 5 }
                ValueAxis { id: yAxis; min: 0; max: 10 }
                SplineSeries {
                    id: series
                    name: "Curve"
                    axisX: xAxis
                    axisY: yAxis
                    XYPoint { x: 0; y: 1 }
                    XYPoint { x: 1; y: 6 }
                    XYPoint { x: 2; y: 3 }
                    XYPoint { x: 3; y: 9 }
                    XYPoint { x: 4; y: 4 }
                    XYPoint { x: 5; y: 7 }
                }
            }

            AppButton {
                id: button
                anchors.bottom: parent.bottom
                anchors.horizontalCenter: parent.horizontalCenter
                text: "New values"
                onClicked: app.shuffle()
            }
        }
    }
}
