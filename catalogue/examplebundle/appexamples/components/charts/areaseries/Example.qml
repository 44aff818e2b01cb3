import QtQuick 2.12
import QtCharts 2.3
import Zento 3.0

// An AreaSeries fills the area between two lines; the button raises the upper line.
App {
    id: app

    function rnd(min, max) {
        return Math.round(min + Math.random() * (max - min))
    }

    function raise() {
        for (var i = 0; i < upper.count; i++)
            upper.replace(upper.at(i).x, upper.at(i).y, upper.at(i).x, upper.at(i).y + rnd(0, 2))
        yAxis.max = Math.max(yAxis.max, 12 + upper.at(2).y)
    }

    NavigationStack {
        Page {
            title: "AreaSeries"

            ChartView {
                id: chart
                anchors.fill: parent
                anchors.bottomMargin: button.height + dp(16)
                title: "Range of values"
                antialiasing: true
                legend.alignment: Qt.AlignBottom
                ValueAxis { id: xAxis; min: 0; max: 4 }
                ValueAxis { id: yAxis; min: 0; max: 12 }
                AreaSeries {
                    name: "Range"
                    color: "#803f51b5"
                    borderColor: "#3f51b5"
                    axisX: xAxis
                    axisY: yAxis
                    upperSeries: LineSeries {
                        id: upper
                        XYPoint { x: 0; y: 4 }
                        XYPoint { x: 1; y: 6 }
                        XYPoint { x: 2; y: 5 }
                        XYPoint { x: 3; y: 8 }
                        XYPoint { x: 4; y: 7 }
                    }
                    lowerSeries: LineSeries {
                        XYPoint { x: 0; y: 1 }
                        XYPoint { x: 1; y: 2 }
                        XYPoint { x: 2; y: 2 }
                        XYPoint { x: 3; y: 3 }
                        XYPoint { x: 4; y: 2 }
                    }
                }
            }

            AppButton {
                id: button
                anchors.bottom: parent.bottom
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Raise"
                onClicked: app.raise()
            }
        }
    }
}
