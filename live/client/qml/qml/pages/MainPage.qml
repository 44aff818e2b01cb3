import QtQuick 2.12
import Zento 3.0
import "../components"

// The project page: connect to a live server, pending relay projects, device information and
// the cached projects.
Page {
    id: page
    objectName: "mainPage"

    property var startScreen: null
    property var history: []
    property string matchId: startScreen ? startScreen.storage.text("matchId") : ""
    property int versionTaps: 0

    signal settingsRequested

    backgroundColor: Theme.secondaryBackgroundColor
    titleItem: Image {
        height: Theme.dp(22)
        width: height * 4
        fillMode: Image.PreserveAspectFit
        source: "qrc:/assets/ZentoLiveClient.png"
    }
    rightBarItem: IconButtonBarItem {
        objectName: "settingsButton"
        icon: IconType.cog
        color: Theme.tintColor
        onClicked: page.settingsRequested()
    }

    Component.onCompleted: {
        if (startScreen)
            history = startScreen.__lastHistory
    }

    Connections {
        target: page.startScreen
        function onProjectHistoryChanged(history) {
            page.history = history
        }
    }

    function openProject(project) {
        startScreen.trackEvent("LC: Load Cached Project", { "projectName": project.projectName })
        startScreen.trackEvent("LC: Load Project", { "type": "cache",
                                                     "projectName": project.projectName })
        startScreen.loadProject(project.projectName, project.projectMainFile)
    }

    function removeProject(project) {
        startScreen.trackEvent("LC: Remove Cached Project", { "projectName": project.projectName })
        zentoLiveClient.clearProject(project.projectName)
        page.history = page.history.filter(function (entry) {
            return entry.projectName !== project.projectName
        })
    }

    AppFlickable {
        anchors.fill: parent
        contentHeight: pageColumn.height

        Column {
            // Not "content": the swipeable rows have a property of that name, which would hide it.
            id: pageColumn
            width: parent.width

            CustomSimpleSection {
                title: "Connect Live Reloading"

                AppText {
                    id: infoText
                    anchors.right: parent.right
                    anchors.rightMargin: Theme.dp(Theme.listSection.indent)
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: Theme.dp(Theme.listSection.textBottomMargin)
                    font.pixelSize: Theme.sp(Theme.listSection.fontSize)
                    color: Theme.tintColor
                    text: "INFO"

                    MouseArea {
                        objectName: "infoButton"
                        anchors.centerIn: parent
                        width: parent.width * 2
                        height: parent.height * 2
                        onClicked: {
                            page.startScreen.trackEvent("LC: Click Projects Button",
                                                        { "button": "More Info Connect Desktop" })
                            page.startScreen.openAbout()
                        }
                    }
                }
            }

            SimpleRow {
                objectName: "connectDesktopRow"
                text: "Connect Desktop"
                detailText: "Connect to Live Server (LAN)"
                iconSource: IconType.desktop
                showDisclosure: false
                onSelected: page.startScreen.connectDesktop()
            }

            Repeater {
                model: page.startScreen ? page.startScreen.pendingProject : []
                delegate: Column {
                    width: pageColumn.width

                    CustomSimpleSection {
                        title: "Pending Cloud Connection"
                    }

                    SimpleRow {
                        objectName: "pendingProjectRow"
                        text: modelData.projectName
                        iconSource: IconType.globe
                        onSelected: {
                            page.startScreen.trackEvent("LC: Load Project", { "type": "cloud" })
                            page.startScreen.loadProject(modelData.projectName,
                                                         modelData.projectMainFile, undefined, true)
                        }
                    }
                }
            }

            Item {
                width: parent.width
                height: Theme.dp(75)

                Column {
                    anchors.centerIn: parent
                    width: parent.width

                    Repeater {
                        model: [
                            "Version " + system.appVersionName + " (" + system.appVersionCode + ")",
                            "Zento SDK " + system.orvixVersion
                                + (page.versionTaps >= 5 ? " (" + system.orvixVersionRef + ")" : ""),
                            "Dev ID: " + page.matchId
                        ]
                        delegate: AppText {
                            objectName: "deviceInfoLine" + index
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            font.pixelSize: 12
                            color: Theme.secondaryTextColor
                            text: modelData

                            MouseArea {
                                anchors.fill: parent
                                enabled: index === 1
                                onClicked: page.versionTaps += 1
                            }
                        }
                    }
                }
            }

            CustomSimpleSection {
                title: "Project Cache"
            }

            SimpleRow {
                objectName: "emptyHistoryRow"
                visible: page.history.length === 0
                height: visible ? Theme.dp(50) : 0
                enabled: false
                showDisclosure: false
                text: "You haven't opened any projects yet."
            }

            Repeater {
                objectName: "historyRepeater"
                model: page.history
                delegate: CustomSwipeOptionsContainer {
                    id: swipeRow
                    objectName: "historyRow_" + modelData.projectName
                    width: pageColumn.width
                    rightOption: Rectangle {
                        objectName: "trashButton"
                        width: Theme.dp(70)
                        color: "#e53935"

                        Icon {
                            anchors.centerIn: parent
                            icon: IconType.trash
                            color: "white"
                        }

                        MouseArea {
                            anchors.fill: parent
                            onClicked: page.removeProject(modelData)
                        }
                    }

                    SimpleRow {
                        text: modelData.projectName
                        onSelected: page.openProject(modelData)
                    }
                }
            }
        }
    }
}
