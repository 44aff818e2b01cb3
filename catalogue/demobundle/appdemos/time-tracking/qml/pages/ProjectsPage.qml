import QtQuick 2.12
import Zento 3.0

// Every project with its total time.
Page {
    title: "Projects"

    Column {
        width: parent.width

        AppImage {
            anchors.horizontalCenter: parent.horizontalCenter
            width: dp(96)
            height: width
            source: Qt.resolvedUrl("../../assets/clock.png")
        }
        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            bottomPadding: dp(12)
            text: "Total " + app.formatMinutes(app.entries.reduce(function (sum, entry) {
                return sum + entry.minutes }, 0))
        }

        Repeater {
            model: app.projects
            delegate: SimpleRow {
                width: parent.width
                text: modelData.name
                detailText: app.formatMinutes(app.entries.filter(function (entry) {
                    return entry.project === modelData.id
                }).reduce(function (sum, entry) { return sum + entry.minutes }, 0))
                imageSource: Qt.resolvedUrl("../../assets/" + modelData.icon)
                autoSizeImage: false
                showDisclosure: false
            }
        }
    }
}
