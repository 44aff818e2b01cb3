import QtQuick 2.12
import QtCharts 2.3
import Zento 3.0

// A BoxPlotSeries shows the spread of values per group; the button draws new data.
App {
    id: app

    function rnd(min, max) {
        return Math.round(min + Math.random() * (max - min))
    }

    function shuffle() {
        for (var i = 0; i < series.count; i++) {
            var low = rnd(1, 4)
            series.at(i).values = [low, low + rnd(1, 2), low + rnd(3, 4), low + rnd(5, 6), low + rnd(7, 9)]
        }
    }

    NavigationStack {
        Page {
            title: "BoxPlotSeries"

            ChartView {
                id: chart
                anchors.fill: parent
                anchors.bottomMargin: button.height + dp(16)
                title: "Response times"
                antialiasing: true
                legend.alignment: Qt.AlignBottom
                BoxPlotSeries {
                    id: series
                    name: "Server"
                    BoxSet { label: "Mon"; values: [3, 4, 5.1, 6.2, 8.5] }
                    BoxSet { label: "Tue"; values: [2, 4.5, 5.7, 7.1, 9] }
                    BoxSet { label: "Wed"; values: [1.5, 3, 4.4, 5.5, 7] }
                }
            }

            AppButton {
                id: button
                anchors.bottom: parent.bottom
                anchors.horizontalCenter: parent.horizontalCenter
                text: "New data"
                onClicked: app.shuffle()
            }
        }
    }
}
