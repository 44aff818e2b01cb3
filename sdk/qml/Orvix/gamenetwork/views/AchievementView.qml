import QtQuick 2.12
import QtQuick.Window 2.12
import "GameNetworkViewLogic.js" as Logic

// The achievement screen: one row per achievement of the project with its name, description,
// points and progress. It also keeps the project's achievements in step with the progress
// records of the game network and, in development builds on a desktop, sends the project's
// achievement definitions that the service does not have yet.
Item {
    id: achievementView

    property var gameNetworkItem: typeof gameNetwork !== "undefined" ? gameNetwork : null
    property QtObject style: ViewStyle {}
    property var achievements: gameNetworkItem && gameNetworkItem.achievements ? gameNetworkItem.achievements : []
    property bool displayNotificationWhenAchievementIsReached: true
    property bool updateServerAchievementData: false
    property Component achievementDelegate: null

    // The records of the game network's progress list that the achievements took last.
    readonly property var __records: gameNetworkItem ? gameNetworkItem.userAchievements : undefined
    // The project's definitions as they were before any record changed the achievements.
    property var __definitions: null
    property bool __uploadDone: false
    // The build kind, from the system (tests set it).
    property bool __publishBuild: typeof system !== "undefined" && !!system && !!system.publishBuild
    readonly property bool __desktopPlatform: typeof system !== "undefined" && !!system && !!system.desktopPlatform

    signal achievementClicked(string key, int index)

    // A banner over the whole window (also while this screen is hidden) for every
    // achievement the player reaches, when displayNotificationWhenAchievementIsReached.
    Connections {
        target: achievementView.gameNetworkItem
        ignoreUnknownSignals: true
        function onAchievementUnlocked(key) {
            if (achievementView.displayNotificationWhenAchievementIsReached)
                achievementView.__notifyReached(key)
        }
    }

    function __notifyReached(key) {
        var host = achievementView.Window.contentItem
        if (!host)
            return
        var item = gameNetworkItem && typeof gameNetworkItem.getAchievementFromKey === "function"
                ? gameNetworkItem.getAchievementFromKey(key) : null
        var name = item && item.name ? String(item.name) : String(key)
        bannerComponent.createObject(host, {text: qsTr("Achievement reached: %1").arg(name)})
    }

    Component {
        id: bannerComponent
        Rectangle {
            id: banner
            objectName: "achievementBanner"
            property alias text: bannerText.text
            z: 1000
            width: parent ? Math.min(parent.width - 16, bannerText.implicitWidth + 32) : 0
            height: 44
            x: parent ? (parent.width - width) / 2 : 0
            y: parent ? parent.height - height - 16 : 0
            radius: 6
            color: achievementView.style.bodyColor
            Text {
                id: bannerText
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width - 16)
                elide: Text.ElideRight
                textFormat: Text.PlainText
                color: "white"
                font.family: achievementView.style.bodyFontName
                font.pixelSize: 15
            }
            Timer {
                running: true
                interval: 3000
                onTriggered: banner.destroy()
            }
        }
    }

    on__RecordsChanged: __applyRecords()
    onAchievementsChanged: __applyRecords()

    function __captureDefinitions() {
        if (__definitions !== null)
            return
        var definitions = []
        for (var i = 0; i < achievements.length; ++i) {
            var item = achievements[i]
            if (item && typeof item.generateServerRequestObject === "function")
                definitions.push(item.generateServerRequestObject())
        }
        __definitions = definitions
    }

    function __applyRecords() {
        if (!achievements || achievements.length === 0)
            return
        __captureDefinitions()
        Logic.applyAchievementRecords(achievements, __records)
    }

    // Called by the game network with the progress records it received. Development builds
    // on a desktop send, for the first records after the start, every declared achievement
    // that is missing in them or differs from its record (all with updateServerAchievementData).
    function updateServerAchievementsFromClientAchievements(records) {
        __captureDefinitions()
        if (!Logic.mayUploadAchievements(__publishBuild, __desktopPlatform, __uploadDone))
            return
        __uploadDone = true
        if (!gameNetworkItem)
            return
        var changed = Logic.achievementsToUpload(__definitions, records, updateServerAchievementData)
        for (var i = 0; i < changed.length; ++i)
            gameNetworkItem.api.saveAchievement(changed[i])
    }

    Flickable {
        id: flickable
        objectName: "achievementFlickable"
        anchors.fill: parent
        contentWidth: width
        contentHeight: rows.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: rows
            width: flickable.width
            Repeater {
                model: achievementView.achievements
                delegate: Loader {
                    width: rows.width
                    property var achievement: modelData
                    property int index: model.index
                    sourceComponent: achievementView.achievementDelegate ? achievementView.achievementDelegate
                                                                         : defaultDelegate
                }
            }
        }
    }

    Component {
        id: defaultDelegate
        Rectangle {
            objectName: "achievementRow"
            // Empty once the achievement item is gone.
            readonly property var entry: achievement ? achievement : ({})
            readonly property string nameText: entry.name ? String(entry.name) : String(entry.key || "")
            readonly property string descriptionText: entry.unlocked && entry.descriptionAfterUnlocking
                                                      ? String(entry.descriptionAfterUnlocking)
                                                      : String(entry.description || "")
            readonly property string pointsText: qsTr("%n points", "", entry.points || 0)
            readonly property string percentText: qsTr("%1% completed").arg(
                Math.round(Math.max(0, Math.min(1, Number(entry.percent) || 0)) * 100))
            height: 72
            color: entry.unlocked ? achievementView.style.tintLightColor : "white"

            Column {
                anchors { left: parent.left; leftMargin: 12; right: side.left; rightMargin: 8
                          verticalCenter: parent.verticalCenter }
                Text {
                    objectName: "achievementName"
                    width: parent.width
                    text: parent.parent.nameText
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: achievementView.style.bodyColor
                    font.family: achievementView.style.headerFontName
                    font.pixelSize: 17
                }
                Text {
                    width: parent.width
                    text: parent.parent.descriptionText
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 2
                    wrapMode: Text.WordWrap
                    color: achievementView.style.bodyLightColor
                    font.family: achievementView.style.bodyFontName
                    font.pixelSize: 13
                }
            }
            Column {
                id: side
                anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                Text {
                    anchors.right: parent.right
                    text: parent.parent.pointsText
                    textFormat: Text.PlainText
                    color: achievementView.style.tintColor
                    font.pixelSize: 14
                }
                Text {
                    objectName: "achievementPercent"
                    anchors.right: parent.right
                    text: parent.parent.percentText
                    textFormat: Text.PlainText
                    color: achievementView.style.bodyLightColor
                    font.pixelSize: 12
                }
            }
            Rectangle {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: 1
                color: achievementView.style.separatorColor
            }
            MouseArea {
                anchors.fill: parent
                onClicked: achievementView.achievementClicked(String(entry.key), index)
            }
        }
    }
}
