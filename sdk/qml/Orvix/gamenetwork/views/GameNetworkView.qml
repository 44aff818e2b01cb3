import QtQuick 2.12
import "GameNetworkViewLogic.js" as Logic

// The ready-made screens of the game network for a game: leaderboards, achievements,
// challenges and the player's profile under one header with a back button, shortcut icons and
// a "more" menu. A game sets it as its game network's `gameNetworkView`; the game network then
// opens its screens and counts its running requests in `loadingCounter`.
Item {
    id: view

    property var gameNetworkItem: typeof gameNetwork !== "undefined" ? gameNetwork : null

    property alias leaderboardView: leaderboardScreen
    property alias achievementView: achievementScreen
    property alias challengeView: challengeScreen
    property alias friendsView: challengeScreen.friendsView
    property alias profileView: profileScreen

    property Component achievementDelegate: null
    property Component leaderboardHeaderDelegate: null
    property Component leaderboardItemDelegate: null

    property bool showLeaderboardsHeaderIcon: true
    property bool showAchievementsHeaderIcon: !!gameNetworkItem && !!gameNetworkItem.achievements
                                              && gameNetworkItem.achievements.length > 0
    property bool showMoreHeaderIcon: true

    // Running requests of the game network; the header shows a loading indicator while above 0.
    property int loadingCounter: 0
    onLoadingCounterChanged: {
        var clamped = Logic.clampCounter(loadingCounter)
        if (clamped !== loadingCounter) {
            console.warn("GameNetworkView: loadingCounter " + loadingCounter
                         + " is below 0; set to " + clamped)
            loadingCounter = clamped
        }
    }

    // The style the screens share (ViewStyle.qml has the defaults); the view's icon font is its
    // own.
    property alias tintColor: viewStyle.tintColor
    property alias tintLightColor: viewStyle.tintLightColor
    property alias tintFriendPlayerHighlightColor: viewStyle.tintFriendPlayerHighlightColor
    property alias bodyColor: viewStyle.bodyColor
    property alias bodyLightColor: viewStyle.bodyLightColor
    property alias separatorColor: viewStyle.separatorColor
    property alias higlightFriendPlayersWithColorEnabled: viewStyle.higlightFriendPlayersWithColorEnabled
    property alias countryCodeEnabled: viewStyle.countryCodeEnabled
    property alias deleteAccountEnabled: viewStyle.deleteAccountEnabled
    property alias headerFontSource: viewStyle.headerFontSource
    property alias bodyFontSource: viewStyle.bodyFontSource
    property alias iconFontSource: iconFont.source
    readonly property alias iconFontName: viewStyle.iconFontName

    // The time frame of the leaderboard screen: "alltime", "week" or "day".
    property alias timeFrame: leaderboardScreen.timeFrame
    property string initialStateBeforeShow
    readonly property bool moreMenuOpen: moreMenu.visible
    readonly property alias style: viewStyle

    signal backClicked
    signal showCalled

    state: "leaderboard"
    clip: true

    // Each screen shows in its state only. Visibility is set here rather than bound: the game
    // network also makes a screen visible before it asks for its state.
    onStateChanged: __showScreenOfState()
    Component.onCompleted: __showScreenOfState()

    function __showScreenOfState() {
        leaderboardScreen.visible = state === "leaderboard"
        achievementScreen.visible = state === "achievement"
        challengeScreen.visible = state === "challenge"
        profileScreen.visible = state === "profile"
    }

    function show(newState, initialState) {
        if (newState)
            state = newState
        initialStateBeforeShow = initialState === undefined ? "" : String(initialState)
        showCalled()
    }

    function closeMoreMenu() {
        moreMenu.visible = false
    }

    // The game network's running requests: one more when a request goes out, one less when
    // its answer is in, none once the transport waits for nothing.
    Connections {
        target: view.gameNetworkItem ? view.gameNetworkItem.api : null
        ignoreUnknownSignals: true
        function onRequestStarted() { view.loadingCounter += 1 }
        function onResponseFinished() { view.loadingCounter = Logic.clampCounter(view.loadingCounter - 1) }
        function onWaitingForResponseChanged() {
            if (!view.gameNetworkItem.api.waitingForResponse)
                view.loadingCounter = 0
        }
    }

    FontLoader {
        id: iconFont
        source: Qt.resolvedUrl("../../../OrvixApps/resources/fa.ttf")
    }

    ViewStyle {
        id: viewStyle
        iconFontName: iconFont.status === FontLoader.Ready ? iconFont.name : "FontAwesome"
    }

    Rectangle {
        anchors.fill: parent
        color: "white"
    }

    Rectangle {
        id: header
        objectName: "gameNetworkViewHeader"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 56
        color: view.tintColor

        HeaderIcon {
            id: backIcon
            objectName: "backButton"
            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
            text: "\uf053"
            fontName: view.iconFontName
            onClicked: view.backClicked()
        }

        Column {
            anchors { left: backIcon.right; right: icons.left; verticalCenter: parent.verticalCenter }
            Text {
                id: title
                objectName: "title"
                width: parent.width
                elide: Text.ElideRight
                textFormat: Text.PlainText
                color: "white"
                font.family: viewStyle.headerFontName
                font.pixelSize: 20
                text: view.state === "achievement" ? qsTr("Achievements")
                    : view.state === "challenge" ? qsTr("Challenges")
                    : view.state === "profile" ? qsTr("Profile")
                    : qsTr("Highscores")
            }
            Text {
                objectName: "subtitle"
                visible: view.state === "leaderboard"
                width: parent.width
                textFormat: Text.PlainText
                color: "white"
                font.family: viewStyle.bodyFontName
                font.pixelSize: 13
                text: leaderboardScreen.timeFrameString
            }
        }

        Row {
            id: icons
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }

            Text {
                objectName: "loadingIndicator"
                visible: view.loadingCounter > 0
                width: visible ? 40 : 0
                height: header.height
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: "\uf110"
                color: "white"
                font.family: view.iconFontName
                font.pixelSize: 20
                RotationAnimator on rotation {
                    running: view.loadingCounter > 0 && view.visible
                    from: 0; to: 360; duration: 1000; loops: Animation.Infinite
                }
            }
            HeaderIcon {
                objectName: "leaderboardsIcon"
                visible: view.showLeaderboardsHeaderIcon
                text: "\uf091"
                fontName: view.iconFontName
                onClicked: view.show("leaderboard")
            }
            HeaderIcon {
                objectName: "achievementsIcon"
                visible: view.showAchievementsHeaderIcon
                text: "\uf005"
                fontName: view.iconFontName
                onClicked: view.show("achievement")
            }
            HeaderIcon {
                objectName: "moreIcon"
                visible: view.showMoreHeaderIcon
                text: "\uf142"
                fontName: view.iconFontName
                onClicked: moreMenu.visible = !moreMenu.visible
            }
        }
    }

    Item {
        id: content
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }

        LeaderboardView {
            id: leaderboardScreen
            objectName: "leaderboardView"
            anchors.fill: parent
            gameNetworkItem: view.gameNetworkItem
            style: viewStyle
            leaderboardTimeSwitcherDelegateEnabled: false
            headerDelegate: view.leaderboardHeaderDelegate
            itemDelegate: view.leaderboardItemDelegate
        }
        AchievementView {
            id: achievementScreen
            objectName: "achievementView"
            anchors.fill: parent
            gameNetworkItem: view.gameNetworkItem
            style: viewStyle
            achievementDelegate: view.achievementDelegate
            onVisibleChanged: {
                if (visible && view.gameNetworkItem && view.state === "achievement")
                    view.gameNetworkItem.showAchievements()
            }
        }
        ChallengeView {
            id: challengeScreen
            objectName: "challengeView"
            anchors.fill: parent
            gameNetworkItem: view.gameNetworkItem
            style: viewStyle
        }
        ProfileView {
            id: profileScreen
            objectName: "profileView"
            anchors.fill: parent
            gameNetworkItem: view.gameNetworkItem
            style: viewStyle
        }
    }

    // Tapping outside the open menu closes it.
    MouseArea {
        anchors.fill: parent
        visible: moreMenu.visible
        onClicked: moreMenu.visible = false
    }

    Rectangle {
        id: moreMenu
        objectName: "moreMenu"
        visible: false
        anchors { right: parent.right; top: header.bottom; rightMargin: 4 }
        width: 180
        height: menuColumn.height
        color: "white"
        border.color: viewStyle.separatorColor

        Column {
            id: menuColumn
            width: parent.width
            Repeater {
                model: view.state === "leaderboard"
                       ? [{label: qsTr("All Time"), action: "alltime"}, {label: qsTr("This Week"), action: "week"},
                          {label: qsTr("Today"), action: "day"}, {label: qsTr("Profile"), action: "profile"}]
                       : view.state === "profile" ? [{label: qsTr("About"), action: "about"}]
                       : [{label: qsTr("Profile"), action: "profile"}]
                delegate: Rectangle {
                    objectName: "moreMenuEntry"
                    property string label: modelData.label
                    width: menuColumn.width
                    height: 44
                    color: entryMouse.pressed ? viewStyle.separatorColor : "white"
                    Text {
                        anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                        text: modelData.label
                        textFormat: Text.PlainText
                        color: viewStyle.bodyColor
                        font.family: viewStyle.bodyFontName
                        font.pixelSize: 15
                    }
                    MouseArea {
                        id: entryMouse
                        anchors.fill: parent
                        onClicked: {
                            moreMenu.visible = false
                            var action = modelData.action
                            if (action === "profile")
                                view.show("profile")
                            else if (action === "about")
                                profileScreen.showAboutView()
                            else
                                leaderboardScreen.timeFrame = action
                        }
                    }
                }
            }
        }
    }
}
