import QtQuick 2.12
import Zento 3.0

// The saved workouts, newest first; a tap opens one.
Page {
    id: page
    title: "History"

    AppListView {
        id: list
        objectName: "workoutList"
        anchors.fill: parent
        model: app.workouts
        emptyText: "No workouts yet. Record one on the first tab."
        delegate: SimpleRow {
            objectName: "workoutRow_" + index
            text: modelData.title
            detailText: modelData.sport + " · " + app.formatDistance(modelData.metres) + " · "
                        + app.formatDuration(modelData.seconds) + " · "
                        + Qt.formatDate(new Date(modelData.date), "d MMM yyyy")
            onSelected: page.navigationStack.push(detailComponent, { "workout": modelData })
        }
    }

    Component {
        id: detailComponent
        WorkoutPage {}
    }
}
