import QtQuick 2.12
import QtQuick.Controls.Material 2.12
import Qt.labs.settings 1.1 as Labs
import Zento 3.0
import "components"
import "components/Usage.js" as Usage

// The live server's window: a tab per known client with its tool bar and log, the approval of
// new devices, the settings page and the first-start welcome. The client manager keeps the
// state; this window shows it and reports the user's clicks as usage events.
App {
    id: app
    objectName: "liveServerWindow"

    readonly property var manager: clientManager
    readonly property var tracking: typeof oxTracking !== "undefined" ? oxTracking : null
    readonly property var adapters: typeof networkInfo !== "undefined" ? networkInfo : null
    readonly property string webClientUrl: links.webClientHost.length === 0 ? ""
            : "https://" + links.webClientHost + "/wasm-live/?live_server=ws://localhost:"
              + server.liveServerPort()
    readonly property alias settingsPage: settingsPage
    readonly property alias requestOverlay: requestOverlay
    readonly property alias firstStartOverlay: firstStartOverlay
    readonly property alias tabContent: tabContent

    minimumWidth: 670
    minimumHeight: 300
    storeWindowGeometry: true
    menuBarZentoEnabled: false
    // Escape closes the log's search bar; it never quits the server.
    shutdownAppWithEscapeKeyEnabled: false
    color: Config.backgroundColor

    // The full key of an address setting while it is empty, else an empty text: the buttons
    // that open the address are disabled meanwhile and name the key.
    function missingLink(name) {
        return links[name].length === 0 ? "links/" + name : ""
    }

    onInitTheme: {
        Theme.colors.tintColor = Config.tintColor
        Theme.colors.backgroundColor = Config.backgroundColor
        Theme.colors.secondaryBackgroundColor = Config.secondBackgroundColor
        Theme.colors.textColor = Config.textColor
        Theme.listItem.backgroundColor = Config.backgroundColor
        Theme.appButton.fontCapitalization = Font.AllUppercase
        Theme.appButton.fontBold = true
        if (globalSettings.firstStart && !firstStartOverlay.visible) {
            app.width = 600
            app.height = 500
            firstStartOverlay.run()
        }
    }

    Labs.Settings {
        id: globalSettings
        property bool firstStart: true
        property bool advancedMode: false
    }

    // The addresses of the web pages the window opens; none is built in.
    Labs.Settings {
        id: links
        category: "links"
        property string webClientHost: ""
        property string connectMobilePage: ""
        property string customCppPage: ""
        property string moreInfoPage: ""
    }

    ClientListModel {
        id: clientList
    }

    Connections {
        target: app.manager
        function onClientsChanged() {
            clientList.sync(app.manager.clients)
        }
    }
    Component.onCompleted: clientList.sync(manager.clients)

    Item {
        anchors.fill: parent
        Material.theme: Material.Dark
        Material.accent: Config.tintColor

        TabNavigation {
            id: tabNavigation
            width: parent.width
            manager: app.manager
            tracking: app.tracking
            model: clientList
            connectMobileUrl: links.connectMobilePage
            connectMobileMissingSetting: app.missingLink("connectMobilePage")
            onOpenUrl: nativeUtils.openUrl(url)
        }

        ProjectProblemBar {
            id: problemBar
            objectName: "projectProblemBar"
            anchors.top: tabNavigation.bottom
            width: parent.width
            problem: typeof projectFolder !== "undefined" ? projectFolder.problem : ""
        }

        TabContent {
            id: tabContent
            anchors.top: problemBar.bottom
            anchors.bottom: footer.top
            width: parent.width
            manager: app.manager
            tracking: app.tracking
            model: clientList
            advancedMode: globalSettings.advancedMode
            webClientUrl: app.webClientUrl
            webClientMissingSetting: app.missingLink("webClientHost")
        }

        Rectangle {
            id: footer
            anchors.bottom: parent.bottom
            width: parent.width
            height: Config.footerHeight
            color: Config.secondBackgroundColor

            FooterButton {
                objectName: "settingsButton"
                anchors.left: parent.left
                icon: IconType.cog
                title: "Settings"
                onClicked: {
                    Usage.send(app.tracking, "LS: Open Settings")
                    settingsPage.open()
                }
            }

            Row {
                anchors.right: parent.right
                height: parent.height

                FooterButton {
                    objectName: "devAppButton"
                    title: "All Demos & Examples"
                    subtitle: "Browse and try the Dev App!"
                    markColor: "#e4461e"
                    coolDown: 5000
                    onClicked: {
                        Usage.send(app.tracking, "LS: Click Dev App")
                        server.startDevApp()
                    }
                }
                FooterButton {
                    objectName: "customCppButton"
                    title: "Got custom C++?"
                    subtitle: "Use it with QML Hot Reload"
                    markColor: Config.tintColor
                    coolDown: 5000
                    missingSetting: app.missingLink("customCppPage")
                    onClicked: {
                        Usage.send(app.tracking, "LS: Click Custom CPP")
                        nativeUtils.openUrl(links.customCppPage)
                    }
                }
                FooterButton {
                    objectName: "moreInfoButton"
                    title: "More Info"
                    subtitle: "about QML Hot Reload"
                    markColor: Config.greenColor
                    coolDown: 5000
                    missingSetting: app.missingLink("moreInfoPage")
                    onClicked: {
                        Usage.send(app.tracking, "LS: Click More Info")
                        nativeUtils.openUrl(links.moreInfoPage)
                    }
                }
            }
        }

        SettingsPage {
            id: settingsPage
            objectName: "settingsPage"
            anchors.fill: parent
            networkInfo: app.adapters
            tracking: app.tracking
            port: server.liveServerPort()
            versionName: system.appVersionName
            versionCode: system.appVersionCode
            sdkVersion: system.zentoVersion
            sdkVersionReference: system.zentoVersionRef
            advancedMode: globalSettings.advancedMode
            onAdvancedModeChanged: globalSettings.advancedMode = advancedMode
        }

        ConnectionRequestOverlay {
            id: requestOverlay
            objectName: "requestOverlay"
            anchors.fill: parent
            manager: app.manager
            tracking: app.tracking
        }

        FirstStartOverlay {
            id: firstStartOverlay
            objectName: "firstStartOverlay"
            anchors.fill: parent
            manager: app.manager
            onWindows: Qt.platform.os === "windows"
            onFinished: globalSettings.firstStart = false
        }
    }
}
