import QtQuick 2.12
import Zento 3.0
import "pages"

// A news reader: the articles by category, an article page, and settings for dark mode and
// the font size. The articles come from a feed address (a setting, empty by default) or else
// from the demo's sample file.
App {
    id: app
    objectName: "news-app"

    // The reader's look: the two states of "look" switch all colours at once.
    property bool darkMode: false
    property real fontScale: 1.0
    property color pageColor: "white"
    property color textColor: "#212121"
    property color mutedColor: "#757575"
    property color cardColor: "#f5f5f5"

    Item {
        id: look
        state: app.darkMode ? "dark" : "light"
        states: [
        State {
            name: "light"
            PropertyChanges { target: app; pageColor: "white"; textColor: "#212121"; mutedColor: "#757575"; cardColor: "#f5f5f5" }
        },
        State {
            name: "dark"
            PropertyChanges { target: app; pageColor: "#121212"; textColor: "#eeeeee"; mutedColor: "#9e9e9e"; cardColor: "#1e1e1e" }
        }
        ]
    }

    // The feed's address; empty: the sample file.
    property string feedAddress: ""
    property string feedError: ""
    property var articles: []

    function loadFeed() {
        feedError = ""
        if (feedAddress === "") {
            var text = fileUtils.readFile(Qt.resolvedUrl("../assets/news.json"))
            articles = text ? JSON.parse(text) : []
            return
        }
        if (!/^https?:\/\/\S+$/.test(feedAddress)) {
            feedError = "Only http:// and https:// feed addresses are read."
            return
        }
        var xhr = new XMLHttpRequest()
        xhr.onreadystatechange = function () {
            if (xhr.readyState !== XMLHttpRequest.DONE)
                return
            try {
                if (xhr.status !== 200)
                    throw "status"
                var list = JSON.parse(xhr.responseText)
                if (!Array.isArray(list))
                    throw "not a list"
                articles = list
            } catch (e) {
                feedError = "The feed could not be read."
            }
        }
        xhr.open("GET", feedAddress)
        xhr.send()
    }

    Component.onCompleted: loadFeed()

    Navigation {
        NavigationItem {
            title: "News"
            icon: IconType.newspapero

            NavigationStack {
                NewsListPage {}
            }
        }

        NavigationItem {
            title: "Settings"
            icon: IconType.cog

            NavigationStack {
                SettingsPage {}
            }
        }
    }
}
