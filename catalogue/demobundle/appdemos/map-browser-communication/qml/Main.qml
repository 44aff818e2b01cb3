import QtQuick 2.12
import QtPositioning 5.12
import QtWebSockets 1.0
import Zento 3.0
import "pages"

// A map app and the web page that hosts it exchange data: the page picks places that the map
// shows, and a tap on the map is reported to the page. The two talk over a WebSocket that the
// app offers on this machine only (127.0.0.1); the app's web object carries the page's address
// and greets the page when it connects. The host page is a file of the demo.
App {
    id: app
    objectName: "map-browser-communication"

    readonly property var places: {
        var text = fileUtils.readFile(Qt.resolvedUrl("../assets/places.json"))
        return text ? JSON.parse(text).places : []
    }

    // The page's latest pin: {name, lat, lon}, or null.
    property var pagePin: null
    // The exchanged messages, newest first: {fromPage, text}.
    property var messages: []
    property var pageSocket: null
    property string pageTitle: ""

    function note(fromPage, text) {
        messages = [{ "fromPage": fromPage, "text": text }].concat(messages.slice(0, 49))
    }

    function sendToPage(message) {
        if (!pageSocket || pageSocket.status !== WebSocket.Open)
            return false
        pageSocket.sendTextMessage(JSON.stringify(message))
        return true
    }

    function isCoordinate(lat, lon) {
        return typeof lat === "number" && typeof lon === "number" && isFinite(lat)
                && isFinite(lon) && Math.abs(lat) <= 90 && Math.abs(lon) <= 180
    }

    // What the page sends; anything else is ignored.
    function receive(text) {
        var message
        try {
            message = JSON.parse(text)
        } catch (e) {
            return
        }
        if (!message || typeof message !== "object")
            return
        if (message.type === "hello") {
            pageTitle = String(message.title || "a web page").slice(0, 80)
            app.webObject.clientReady(message)
        } else if (message.type === "showPlace" && isCoordinate(message.lat, message.lon)) {
            pagePin = { "name": String(message.name || "").slice(0, 80), "lat": message.lat,
                        "lon": message.lon }
            note(true, "Show " + pagePin.name)
        }
    }

    // The map tapped: the spot goes to the page.
    function mapTapped(coordinate) {
        var sent = sendToPage({ "type": "mapClicked", "lat": coordinate.latitude,
                                "lon": coordinate.longitude })
        note(false, (sent ? "Tapped " : "Tapped (no page connected) ")
             + coordinate.latitude.toFixed(5) + ", " + coordinate.longitude.toFixed(5))
    }

    // The host page is written out next to the app's data and opened in the browser.
    function openHostPage() {
        var folder = fileUtils.storageLocation(FileUtils.AppDataLocation)
        var file = folder + "/host.html"
        if (!fileUtils.writeFile(file, fileUtils.readFile(Qt.resolvedUrl("../assets/host.html"))))
            return false
        return Qt.openUrlExternally("file://" + file + "?ws=" + encodeURIComponent(server.url))
    }

    Connections {
        target: app.webObject
        function onClientInitialized(message) {
            app.note(true, "Hello from " + app.pageTitle)
            app.sendToPage({ "type": "welcome", "places": app.places })
        }
    }

    // Offered on this machine only; the port is free one the system picks.
    WebSocketServer {
        id: server
        host: "127.0.0.1"
        port: 0
        listen: true
        onUrlChanged: app.webObject.url = url
        onClientConnected: {
            // One page at a time: a new page takes over.
            if (app.pageSocket && app.pageSocket !== webSocket)
                app.pageSocket.active = false
            app.pageSocket = webSocket
            webSocket.onTextMessageReceived.connect(function (text) {
                if (app.pageSocket === webSocket)
                    app.receive(text)
            })
            webSocket.onStatusChanged.connect(function (status) {
                if (app.pageSocket === webSocket && status !== WebSocket.Open) {
                    app.pageSocket = null
                    app.pageTitle = ""
                }
            })
        }
    }

    Component.onCompleted: app.webObject.title = "Rivermont Map"

    Navigation {
        NavigationItem {
            title: "Map"
            icon: IconType.mapmarker

            NavigationStack {
                MapPage {}
            }
        }

        NavigationItem {
            title: "Messages"
            icon: IconType.exchange

            NavigationStack {
                MessagesPage {}
            }
        }
    }
}
