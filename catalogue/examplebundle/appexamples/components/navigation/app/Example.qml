import QtQuick 2.12
import Zento 3.0

// The App window: its density-independent sizes, the platform it runs on and the size of
// its content, updated when the window is resized.
App {
    id: app
    objectName: "app-basic"

    NavigationStack {
        Page {
            title: "App"

            Column {
                anchors.centerIn: parent
                spacing: dp(8)
                AppText { text: "Platform: " + Qt.platform.os }
                AppText { text: "Window: " + Math.round(app.screenWidth) + " x " + Math.round(app.screenHeight) + " px" }
                AppText { text: "dp(100) = " + dp(100).toFixed(1) + " px, sp(16) = " + sp(16).toFixed(1) + " px" }
                AppText { text: "Tablet layout: " + (app.tablet ? "yes" : "no") }
                AppText { text: "Portrait: " + (app.portrait ? "yes" : "no") }
            }
        }
    }
}
