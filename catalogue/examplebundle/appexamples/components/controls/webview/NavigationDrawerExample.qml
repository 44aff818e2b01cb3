import QtQuick 2.12
import QtWebView 1.1
import Zento 3.0

// Web views in the pages of a navigation drawer: each entry holds a page with its own web
// view, and choosing an entry shows it.
App {
    id: app
    objectName: "webview-navigationdrawer-basic"

    function html(title, colour) {
        return "<html><head><title>" + title + "</title></head>"
                + "<body style='font-family: sans-serif; background: " + colour + "; color: white;"
                + " text-align: center; padding-top: 60px'><h1>" + title + "</h1></body></html>"
    }

    Navigation {
        navigationMode: navigationModeDrawer

        NavigationItem {
            title: "News"
            icon: IconType.newspapero

            NavigationStack {
                Page {
                    title: "News"
                    WebView {
                        anchors.fill: parent
                        Component.onCompleted: loadHtml(app.html("News", "#3f51b5"), "about:blank")
                    }
                }
            }
        }
        NavigationItem {
            title: "Weather"
            icon: IconType.cloud

            NavigationStack {
                Page {
                    title: "Weather"
                    WebView {
                        anchors.fill: parent
                        Component.onCompleted: loadHtml(app.html("Weather", "#009688"), "about:blank")
                    }
                }
            }
        }
        NavigationItem {
            title: "Sports"
            icon: IconType.futbolo

            NavigationStack {
                Page {
                    title: "Sports"
                    WebView {
                        anchors.fill: parent
                        Component.onCompleted: loadHtml(app.html("Sports", "#ff5722"), "about:blank")
                    }
                }
            }
        }
    }
}
