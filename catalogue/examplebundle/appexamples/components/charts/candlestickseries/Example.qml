import QtQuick 2.12
import QtCharts 2.3
import Zento 3.0

// A CandlestickSeries shows opening, highest, lowest and closing prices; the button adds a day.
App {
    id: app

    function rnd(min, max) {
        return Math.round(min + Math.random() * (max - min))
    }

    property real lastClose: 12
    property int day: 5

    // The chart puts the candles of one calendar day in one place: each set is a day of its own,
    // in milliseconds since the epoch.
    function dayTime(day) {
        return new Date(2024, 0, day, 12).getTime()
    }

    function addDay() {
        var open = lastClose
        var close = open + (Math.random() - 0.5) * 4
        var set = Qt.createQmlObject("import QtCharts 2.3; CandlestickSet {}", series)
        set.timestamp = dayTime(day)
        set.open = open
        set.close = close
        set.high = Math.max(open, close) + Math.random() * 2
        set.low = Math.min(open, close) - Math.random() * 2
        series.append(set)
        // The chart lays out the days it had at the start; a new day gets its place on the axis.
        var axis = chart.axisX(series)
        if (axis && axis.count < series.count)
            axis.categories = axis.categories.concat([Qt.formatDateTime(new Date(set.timestamp),
                                                                         "d MMM yyyy hh:mm:ss")])
        lastClose = close
        day++
    }

    NavigationStack {
        Page {
            title: "CandlestickSeries"

            ChartView {
                id: chart
                objectName: "chart"
                anchors.fill: parent
                anchors.bottomMargin: button.height + dp(16)
                title: "Share price"
                antialiasing: true
                legend.alignment: Qt.AlignBottom
                CandlestickSeries {
                    id: series
                    objectName: "series"
                    name: "Price"
                    increasingColor: "#43a047"
                    decreasingColor: "#e53935"
                    CandlestickSet { timestamp: app.dayTime(1); open: 10; high: 13; low: 9; close: 12 }
                    CandlestickSet { timestamp: app.dayTime(2); open: 12; high: 14; low: 10; close: 11 }
                    CandlestickSet { timestamp: app.dayTime(3); open: 11; high: 12; low: 8; close: 9 }
                    CandlestickSet { timestamp: app.dayTime(4); open: 9; high: 13; low: 9; close: 12 }
                }
            }

            AppButton {
                id: button
                objectName: "addDayButton"
                anchors.bottom: parent.bottom
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Add day"
                onClicked: app.addDay()
            }
        }
    }
}
