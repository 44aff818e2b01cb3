import QtQuick 2.12
import QtQuick.XmlListModel 2.12
import Zento 3.0

// An XmlListModel reads rows from an XML file with XPath queries; the button switches between
// all books and those published before 1931.
App {
    id: app
    property bool early: false

    XmlListModel {
        id: books
        source: Qt.resolvedUrl("books.xml")
        query: app.early ? "/library/book[year < 1931]" : "/library/book"
        XmlRole { name: "title"; query: "title/string()" }
        XmlRole { name: "author"; query: "author/string()" }
        XmlRole { name: "year"; query: "year/number()" }
    }

    NavigationStack {
        Page {
            title: "Books"
            rightBarItem: TextButtonBarItem {
                text: app.early ? "All" : "Before 1931"
                onClicked: app.early = !app.early
            }

            AppListView {
                anchors.fill: parent
                model: books
                emptyText: books.status === XmlListModel.Error ? books.errorString() : "Loading..."
                delegate: SimpleRow { text: title; detailText: author + ", " + year }
            }
        }
    }
}
