import QtQuick 2.12
import QtCharts 2.3
import Zento 3.0

// A PolarChartView draws series around a centre; the button turns the curve.
App {
    id: app

    function rnd(min, max) {
        return Math.round(min + Math.random() * (max - min))
    }

    property int turn: 0

    function rotate() {
        turn = (turn + 30) % 360
        series.clear()
        for (var a = 0; a <= 360; a += 10)
            series.append((a + turn) % 360, 5 + 4 * Math.sin(a * Math.PI / 60))
    }

    Component.onCompleted: rotate()

    NavigationStack {
        Page {
            title: "PolarChartView"

            PolarChartView {
                id: chart
                anchors.fill: parent
                anchors.bottomMargin: button.height + dp(16)
                title: "Directions"
                antialiasing: true
                legend.alignment: Qt.AlignBottom
                ValueAxis { id: angularAxis; min: 0; max: 360; tickCount: 9 }
                ValueAxis { id: radialAxis; min: 0; max: 10 }
                ScatterSeries {
                    id: series
                    name: "Strength"
                    axisAngular: angularAxis
                    axisRadial: radialAxis
                    markerSize: 8
                }
            }

            AppButton {
                id: button
                anchors.bottom: parent.bottom
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Turn"
                onClicked: app.rotate()
            }
        }
    }
}
