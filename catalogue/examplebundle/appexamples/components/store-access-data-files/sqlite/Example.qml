import QtQuick 2.12
import QtQuick.LocalStorage 2.0
import Zento 3.0

// An SQLite database through the LocalStorage module: notes are inserted with bound values
// (never pasted into the SQL text) and read back into a list.
App {
    id: app
    readonly property int noteCount: notes.count
    property var db: LocalStorage.openDatabaseSync("SqliteExample", "1.0", "Notes", 100000)

    ListModel { id: notes }

    function reload() {
        notes.clear()
        app.db.readTransaction(function(tx) {
            var rows = tx.executeSql("SELECT id, text FROM notes ORDER BY id DESC")
            for (var i = 0; i < rows.rows.length; i++)
                notes.append({ noteId: rows.rows.item(i).id, noteText: rows.rows.item(i).text })
        })
    }

    Component.onCompleted: {
        db.transaction(function(tx) {
            tx.executeSql("CREATE TABLE IF NOT EXISTS notes (id INTEGER PRIMARY KEY, text TEXT)")
        })
        reload()
    }

    NavigationStack {
        Page {
            title: "SQLite"

            Row {
                id: form
                padding: dp(12)
                spacing: dp(8)
                AppTextField { id: entry; objectName: "noteField"; width: dp(200); placeholderText: "New note" }
                AppButton {
                    objectName: "insertButton"
                    text: "Insert"
                    enabled: entry.text !== ""
                    onClicked: {
                        app.db.transaction(function(tx) {
                            tx.executeSql("INSERT INTO notes (text) VALUES (?)", [entry.text])
                        })
                        entry.text = ""
                        app.reload()
                    }
                }
            }

            AppText {
                id: count
                anchors.top: form.bottom
                leftPadding: dp(12)
                text: notes.count + " row(s) in the table"
            }

            AppListView {
                // A list fills its page by default; this one keeps below the form.
                anchors.fill: undefined
                anchors.top: count.bottom
                anchors.bottom: parent.bottom
                width: parent.width
                model: notes
                delegate: SimpleRow {
                    text: noteText
                    detailText: "id " + noteId + ", tap to delete"
                    onSelected: {
                        var id = noteId
                        app.db.transaction(function(tx) {
                            tx.executeSql("DELETE FROM notes WHERE id = ?", [id])
                        })
                        app.reload()
                    }
                }
            }
        }
    }
}
