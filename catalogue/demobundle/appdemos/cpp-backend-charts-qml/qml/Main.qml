import QtQuick 2.12
import QtCharts 2.3
import Zento 3.0

// A bar chart of the native sales model: a model mapper turns the model's product columns into
// bar sets, the axes take the model's months and largest figure, and the buttons ask the model
// for new figures. The second page lists each product's total as the model sums it.
App {
    id: app
    objectName: "cpp-backend-charts-qml"

    Navigation {
        NavigationItem {
            title: "Chart"
            icon: IconType.barchart

            NavigationStack {
                Page {
                    title: "Sales per Month"

                    ChartView {
                        id: chart
                        anchors { top: parent.top; left: parent.left; right: parent.right; bottom: buttons.top }
                        antialiasing: true
                        legend.alignment: Qt.AlignBottom
                        animationOptions: ChartView.SeriesAnimations

                        BarSeries {
                            id: bars
                            axisX: BarCategoryAxis { categories: salesModel.months }
                            axisY: ValueAxis { min: 0; max: Math.ceil(salesModel.maximum / 10) * 10 + 10 }
                        }

                        VBarModelMapper {
                            model: salesModel
                            series: bars
                            firstBarSetColumn: 1
                            lastBarSetColumn: 3
                        }
                    }

                    Row {
                        id: buttons
                        anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter; bottomMargin: dp(12) }
                        spacing: dp(8)
                        AppButton { text: "Simulate a year"; onClicked: salesModel.simulateYear() }
                        AppButton { text: "Sell a coffee in Jan"; flat: true; onClicked: salesModel.addSale(0, 0) }
                    }
                }
            }
        }

        NavigationItem {
            title: "Totals"
            icon: IconType.list

            NavigationStack {
                Page {
                    title: "Totals"

                    Column {
                        anchors.centerIn: parent
                        spacing: dp(12)
                        Repeater {
                            model: salesModel.products
                            AppText { text: modelData + ": " + salesModel.totals[index] }
                        }
                    }
                }
            }
        }
    }
}
