import QtQuick 2.12
import Zento 3.0

// The entries, newest first, filtered by a text (project or description) and by a period;
// the total of what is shown sits above the list.
Page {
    id: page
    title: "Time Entries"

    property int periodDays: 0 // 0: all

    JsonListModel {
        id: entryModel
        keyField: "id"
        source: app.entries.map(function (entry) {
            return Object.assign({ "projectName": app.project(entry.project).name }, entry)
        })
        fields: ["id", "project", "projectName", "description", "date", "minutes"]
    }

    SortFilterProxyModel {
        id: shown
        sourceModel: entryModel
        filters: [
            ExpressionFilter {
                enabled: filterField.text.trim() !== ""
                expression: page.matchesText(model.projectName, model.description, filterField.text)
            },
            ExpressionFilter {
                enabled: page.periodDays > 0
                expression: model.date >= page.periodStart
            }
        ]
        sorters: [
            StringSorter { roleName: "date"; sortOrder: Qt.DescendingOrder },
            RoleSorter { roleName: "id"; sortOrder: Qt.DescendingOrder; priority: -1 }
        ]
    }

    // The first day of the period, counted back from the newest entry.
    readonly property string periodStart: {
        var newest = app.entries.reduce(function (last, entry) {
            return entry.date > last ? entry.date : last
        }, "")
        if (newest === "")
            return ""
        var since = new Date(newest + "T00:00:00")
        since.setDate(since.getDate() - Math.max(1, periodDays) + 1)
        return Qt.formatDate(since, "yyyy-MM-dd")
    }

    function matchesText(projectName, description, text) {
        var term = text.trim().toLowerCase()
        return projectName.toLowerCase().indexOf(term) >= 0
                || description.toLowerCase().indexOf(term) >= 0
    }

    readonly property int shownMinutes: {
        var total = 0
        for (var i = 0; i < shown.count; i++)
            total += shown.get(i).minutes
        return total
    }

    Column {
        id: head
        width: parent.width
        padding: dp(12)
        spacing: dp(8)

        AppTextField {
            id: filterField
            objectName: "entryFilter"
            width: parent.width - dp(24)
            placeholderText: "Filter by project or description"
            showClearButton: true
        }
        Row {
            spacing: dp(6)
            Repeater {
                model: [{ "days": 0, "label": "All" }, { "days": 1, "label": "Today" },
                        { "days": 7, "label": "7 days" }]
                delegate: AppButton {
                    objectName: "period_" + modelData.days
                    text: modelData.label
                    flat: page.periodDays !== modelData.days
                    minimumWidth: dp(70)
                    onClicked: page.periodDays = modelData.days
                }
            }
        }
        AppText {
            objectName: "shownTotal"
            text: shown.count + (shown.count === 1 ? " entry, " : " entries, ") + app.formatMinutes(page.shownMinutes)
            font.bold: true
        }
    }

    AppListView {
        id: list
        objectName: "entryList"
        anchors.fill: undefined
        anchors.top: head.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        // Room below the last row, so that it scrolls clear of the floating button.
        bottomMargin: dp(80)
        model: shown
        emptyText: "No entries match."
        section.property: "date"
        section.delegate: SimpleSection {
            title: Qt.formatDate(new Date(section + "T00:00:00"), "dddd, d MMMM")
        }

        delegate: SimpleRow {
            objectName: "entry_" + model.id
            text: model.description
            detailText: model.projectName + " · " + app.formatMinutes(model.minutes)
            imageSource: Qt.resolvedUrl("../../assets/" + app.project(model.project).icon)
            autoSizeImage: false
            showDisclosure: false

            IconButton {
                objectName: "deleteEntry_" + model.id
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                icon: IconType.trash
                size: dp(18)
                onClicked: app.removeEntry(model.id)
            }
        }
    }

    FloatingActionButton {
        objectName: "addEntryButton"
        icon: IconType.plus
        // Shown and working on every platform, not only where the style has the button.
        visible: true
        enabled: true
        onClicked: page.navigationStack.push(Qt.resolvedUrl("AddEntryPage.qml"))
    }
}
