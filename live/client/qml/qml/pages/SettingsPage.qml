import QtQuick 2.12
import Zento 3.0
import "../components"

// The client's settings: where to read about live reloading and connection problems, and
// clearing the project cache.
Page {
    id: page
    objectName: "settingsPage"

    property var startScreen: null

    title: "Settings"
    backgroundColor: Theme.secondaryBackgroundColor

    function clearAllProjects() {
        startScreen.trackEvent("LC: Click Settings Button", { "button": "Clear Project Cache" })
        NativeDialog.confirm("Clear all projects?", "Do you really want to clear all projects?",
                             function (accepted) {
                                 if (!accepted)
                                     return
                                 page.startScreen.trackEvent("LC: Clear Project Cache", {})
                                 zentoLiveClient.clearProjects()
                                 page.startScreen.projectHistoryChanged([])
                             })
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        height: 1
        z: 1
        visible: Theme.isAndroid
        color: Theme.dividerColor
    }

    AppFlickable {
        id: flickable
        anchors.fill: parent
        contentHeight: content.height

        Column {
            id: content
            width: parent.width

            CustomSimpleSection { title: "More Info" }
            SimpleRow {
                objectName: "moreInfoRow"
                text: "Connect Desktop"
                onSelected: {
                    page.startScreen.trackEvent("LC: Click Settings Button",
                                                { "button": "More Info Connect Desktop" })
                    page.navigationStack.push(Qt.resolvedUrl("ZentoLiveAboutPage.qml"))
                }
            }

            CustomSimpleSection { title: "Troubleshoot Connection" }
            SimpleRow {
                objectName: "cantConnectRow"
                text: "I can't connect to my Desktop"
                onSelected: {
                    page.startScreen.trackEvent("LC: Click Settings Button",
                                                { "button": "Can't Connect Desktop" })
                    page.navigationStack.push(Qt.resolvedUrl("ZentoLiveCantConnectPage.qml"),
                                              { "startScreen": page.startScreen })
                }
            }

            CustomSimpleSection { title: "Project Cache" }
            SimpleRow {
                objectName: "clearAllProjectsRow"
                text: "Clear All Projects"
                style: StyleSimpleRow {
                    textColor: "#e53935"
                    showDisclosure: false
                }
                onSelected: page.clearAllProjects()
            }
        }
    }

    ScrollIndicator {
        flickable: flickable
    }
}
