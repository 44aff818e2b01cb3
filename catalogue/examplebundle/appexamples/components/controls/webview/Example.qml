import QtQuick 2.12
import QtWebView 1.1
import Zento 3.0

// A WebView shows a page written into the app; the navigation bar shows the page's title and
// the text below its loading state. Any address can be loaded with `url` the same way.
App {
    id: app
    objectName: "webview-basic"

    readonly property string page: "<html><head><title>Hello from HTML</title></head>"
        + "<body style='font-family: sans-serif; text-align: center; padding-top: 40px'>"
        + "<h1 style='color: #3f51b5'>Hello!</h1><p>This page is written into the app.</p>"
        + "<button onclick=\"document.title = 'Clicked at ' + new Date().toLocaleTimeString()\">"
        + "Change the title</button></body></html>"

    NavigationStack {
        Page {
            title: web.title || "WebView"

            WebView {
                id: web
                anchors { fill: parent; bottomMargin: status.height }
                Component.onCompleted: loadHtml(app.page, "about:blank")
            }

            AppText {
                id: status
                anchors { bottom: parent.bottom; left: parent.left; margins: dp(8) }
                text: web.loading ? "Loading " + web.loadProgress + "%" : "Loaded"
            }
        }
    }
}
