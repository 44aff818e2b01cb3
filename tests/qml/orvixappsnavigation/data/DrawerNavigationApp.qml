import QtQuick 2.12
import Zento 3.0

// An app in portrait whose sections are reached through the navigation's drawer; the first
// section's page has a button at its left edge.
App {
    id: app

    property alias navigation: navigation
    // The button, once its section has loaded.
    property Item button: null
    property int buttonClicks: 0

    storeWindowGeometry: false
    width: 480
    height: 560

    Navigation {
        id: navigation
        navigationMode: navigationModeDrawer

        NavigationItem {
            title: "One"
            NavigationStack {
                Page {
                    title: "One"
                    AppButton {
                        id: button
                        y: 100
                        text: "Tap me"
                        onClicked: app.buttonClicks++
                        Component.onCompleted: app.button = button
                    }
                }
            }
        }
        NavigationItem {
            title: "Two"
            NavigationStack {
                Page { title: "Two" }
            }
        }
    }
}
