import QtQuick 2.12
import QtCharts 2.3
import Zento 3.0

// A HorizontalPercentBarSeries shows each set's share of the total as horizontal bars. The button draws new values.
App {
    id: app

    function rnd(min, max) {
        return Math.round(min + Math.random() * (max - min))
    }

    function shuffle() {
        for (var i = 0; i < series.count; i++)
            series.at(i).values = [rnd(2, 25), rnd(2, 25), rnd(2, 25), rnd(2, 25)]
    }

    NavigationStack {
        Page {
            title: "HorizontalPercentBarSeries"

            ChartView {
                id: chart
                anchors.fill: parent
                anchors.bottomMargin: button.height + dp(16)
                title: "Sales per quarter"
                antialiasing: true
                legend.alignment: Qt.AlignBottom
                HorizontalPercentBarSeries {
                    id: series
                    axisY: BarCategoryAxis { categories: ["Q1", "Q2", "Q3", "Q4"] }
                    BarSet { label: "North"; values: [12, 18, 9, 21] }
                    BarSet { label: "South"; values: [7, 11, 16, 10] }
                    BarSet { label: "West"; values: [5, 9, 6, 14] }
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
