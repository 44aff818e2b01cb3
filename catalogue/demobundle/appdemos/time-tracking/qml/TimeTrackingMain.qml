import QtQuick 2.12
import Zento 3.0
import "pages"

// Time tracking per project: the entries by date with a filter, a form to add one with its
// date, and the totals per project. The entries are kept in the app's storage; the first
// start brings sample entries.
App {
    id: app
    objectName: "time-tracking"

    property var projects: []
    property var entries: []

    function project(id) {
        for (var i = 0; i < projects.length; i++) {
            if (projects[i].id === id)
                return projects[i]
        }
        return { "id": id, "name": id, "icon": "" }
    }

    function formatMinutes(minutes) {
        var hours = Math.floor(minutes / 60)
        var rest = minutes % 60
        return hours + ":" + (rest < 10 ? "0" : "") + rest + " h"
    }

    function addEntry(projectId, description, date, minutes) {
        var nextId = entries.reduce(function (highest, entry) { return Math.max(highest, entry.id) }, 0) + 1
        entries = entries.concat([{ "id": nextId, "project": projectId, "description": description,
                                    "date": Qt.formatDate(date, "yyyy-MM-dd"), "minutes": minutes }])
        storage.setValue("entries", entries)
    }

    function removeEntry(id) {
        entries = entries.filter(function (entry) { return entry.id !== id })
        storage.setValue("entries", entries)
    }

    Storage {
        id: storage
        databaseName: "timetracking"
    }

    Component.onCompleted: {
        var text = fileUtils.readFile(Qt.resolvedUrl("../assets/entries.json"))
        var sample = text ? JSON.parse(text) : { "projects": [], "entries": [] }
        projects = sample.projects
        var stored = storage.getValue("entries")
        entries = Array.isArray(stored) ? stored : sample.entries
    }

    Navigation {
        NavigationItem {
            title: "Entries"
            icon: IconType.clocko

            NavigationStack {
                EntriesPage {}
            }
        }

        NavigationItem {
            title: "Projects"
            icon: IconType.list

            NavigationStack {
                ProjectsPage {}
            }
        }
    }
}
