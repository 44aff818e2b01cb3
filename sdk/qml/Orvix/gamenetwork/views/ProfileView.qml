import QtQuick 2.12
import OrvixApps 1.0 as Apps
import "GameNetworkViewLogic.js" as Logic

// The player's profile: picture, name, country, social network, synchronisation and account
// removal, and the about box. Every dialog's answer is handled by the part that asked.
Item {
    id: profileView

    property var gameNetworkItem: typeof gameNetwork !== "undefined" ? gameNetwork : null
    property QtObject style: ViewStyle {}
    readonly property var user: gameNetworkItem ? gameNetworkItem.user : null
    readonly property bool desktopPlatform: typeof system !== "undefined" && !!system && !!system.desktopPlatform
    readonly property string countryName: gameNetworkItem && user ? gameNetworkItem.getCountryNameFromLocale(user.locale) : ""
    readonly property string invalidNameText: qsTr("You entered an invalid username, please try a different one. The username must not start with a number or contain any swearwords.")
    readonly property bool countryListOpen: countryList.visible
    readonly property bool photoSheetOpen: photoSheet.visible
    readonly property alias aboutDialog: aboutBox

    // Which picker this screen is waiting for: "" (none), "image" or "camera".
    property string __awaitedPicker: ""

    function showAboutView() {
        aboutBox.open()
    }

    function changeName() {
        if (!gameNetworkItem)
            return
        // No placeholder: the platform's dialog would show it as the start value of a player
        // without a nick name.
        Apps.NativeDialog.inputText(qsTr("Change Name"), qsTr("Enter your new name"), "",
                                    user.nickName, function (accepted, text) {
            if (!accepted)
                return
            if (!gameNetworkItem.updateUserName(text))
                Apps.NativeDialog.confirm(qsTr("Invalid Username"), invalidNameText, null, false)
        })
    }

    function choosePhoto(index) {
        photoSheet.visible = false
        var utils = typeof nativeUtils !== "undefined" ? nativeUtils : null
        if (index === 0 && utils) {
            __awaitedPicker = "image"
            utils.displayImagePicker(qsTr("Profile Image"))
        } else if (index === 1 && utils) {
            __awaitedPicker = "camera"
            utils.displayCameraPicker()
        } else if (index === 2 && gameNetworkItem) {
            gameNetworkItem.resetUserImage()
        }
    }

    function __pictureChosen(kind, accepted, path) {
        if (__awaitedPicker !== kind)
            return
        __awaitedPicker = ""
        if (accepted && path && gameNetworkItem)
            gameNetworkItem.updateUserImage(path)
    }

    // Index 0 is "No Country Set"; the others are the countries in list order. Applied only
    // once the user is in sync, so that the stored country is not overwritten at start.
    function selectCountry(index) {
        countryList.visible = false
        if (!gameNetworkItem || !gameNetworkItem.userInitiallyInSync)
            return
        if (index <= 0) {
            gameNetworkItem.updateUserCountryCode("")
            return
        }
        var countries = gameNetworkItem.getCountriesArray()
        if (index - 1 < countries.length)
            gameNetworkItem.updateUserCountryCode(countries[index - 1].code)
    }

    // The multiplayer component's ranking strategy when the player may choose his level.
    readonly property var rankingStrategy: {
        var multiplayer = gameNetworkItem ? gameNetworkItem.multiplayerItem : null
        var strategy = multiplayer ? multiplayer.rankingStrategy : null
        return strategy && strategy.userChangeable && typeof strategy.levelKeys === "function"
                ? strategy : null
    }
    // The level the player's ranking stands for, else the strategy's.
    readonly property string matchmakingLevel: {
        var strategy = rankingStrategy
        if (!strategy)
            return ""
        var keys = strategy.levelKeys()
        var index = user && user.ranking >= 0 ? strategy.getLevelIndexFor(user.ranking) : -1
        return index >= 0 ? keys[index] : strategy.level
    }

    // Matchmaking pairs players of about the same ranking: the chosen level gives the player's.
    function chooseMatchmakingLevel(key) {
        var strategy = rankingStrategy
        if (!strategy || !gameNetworkItem)
            return
        strategy.level = key
        gameNetworkItem.updateUserRanking(strategy.getRanking())
        gameNetworkItem.storeUserData()
    }

    function toggleAutoCountry() {
        if (!user)
            return
        user.allowAutoLocaleDetection = !user.allowAutoLocaleDetection
        gameNetworkItem.storeUserData()
    }

    function disconnectFacebook() {
        Apps.NativeDialog.confirm(qsTr("Disconnect Facebook Confirmation"),
                                  qsTr("Do you really want to disconnect your Facebook account?"),
                                  function (accepted) {
            if (accepted && gameNetworkItem)
                gameNetworkItem.disconnectFacebookUser(true)
        })
    }

    function allowFacebookSuccesses() {
        var network = gameNetworkItem
        if (!network || !network.facebookItem)
            return
        var shown = typeof network.showWritePermissionDialogIfNotGrantedYet === "function"
                && network.showWritePermissionDialogIfNotGrantedYet(true)
        if (!shown)
            network.authenticateLocalPlayer(true)
    }

    function deleteAccount() {
        Apps.NativeDialog.confirm(qsTr("Really Delete Account?"), qsTr("Warning: This can't be undone!"),
                                  function (accepted) {
            if (accepted && gameNetworkItem)
                gameNetworkItem.deleteUser()
        })
    }

    Connections {
        target: typeof nativeUtils !== "undefined" ? nativeUtils : null
        ignoreUnknownSignals: true
        function onImagePickerFinished(accepted, path) { profileView.__pictureChosen("image", accepted, path) }
        function onCameraPickerFinished(accepted, path) { profileView.__pictureChosen("camera", accepted, path) }
    }

    Flickable {
        id: flickable
        objectName: "profileFlickable"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            width: flickable.width
            padding: 16
            spacing: 12

            UserImage {
                id: image
                objectName: "profileImage"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 96
                height: 96
                radius: 4
                editable: true
                gameNetworkItem: profileView.gameNetworkItem
                source: profileView.user ? profileView.user.profileImageUrl : ""
                locale: profileView.user ? profileView.user.locale : ""
                iconFontName: profileView.style.iconFontName
                onEditClicked: photoSheet.visible = true
            }

            Text {
                objectName: "profileName"
                width: column.width - 32
                horizontalAlignment: Text.AlignHCenter
                text: profileView.gameNetworkItem ? profileView.gameNetworkItem.displayName : ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: profileView.style.bodyColor
                font.family: profileView.style.headerFontName
                font.pixelSize: 20
            }
            ViewButton {
                objectName: "changeNameButton"
                width: column.width - 32
                text: qsTr("Change Name")
                baseColor: profileView.style.tintColor
                onClicked: profileView.changeName()
            }

            Row {
                spacing: 8
                width: column.width - 32
                FlagImage {
                    id: flag
                    width: visible ? 32 : 0
                    height: 24
                    gameNetworkItem: profileView.gameNetworkItem
                    locale: profileView.user ? profileView.user.locale : ""
                }
                Text {
                    objectName: "countryText"
                    width: parent.width - flag.width - 8
                    text: qsTr("Your country%1 is shown in the leaderboard.")
                          .arg(profileView.countryName ? " (" + profileView.countryName + ")" : "")
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    color: profileView.style.bodyColor
                    font.family: profileView.style.bodyFontName
                    font.pixelSize: 14
                }
            }
            ViewButton {
                objectName: "changeCountryButton"
                width: column.width - 32
                enabled: !!profileView.gameNetworkItem && profileView.gameNetworkItem.userInitiallyInSync
                opacity: enabled ? 1 : 0.5
                text: qsTr("Change Country")
                baseColor: profileView.style.tintColor
                onClicked: countryList.visible = true
            }
            ViewButton {
                objectName: "autoCountryButton"
                width: column.width - 32
                text: profileView.user && profileView.user.allowAutoLocaleDetection
                      ? qsTr("Disable Auto Country") : qsTr("Enable Auto Country")
                baseColor: profileView.style.bodyLightColor
                onClicked: profileView.toggleAutoCountry()
            }

            // Shown only when a multiplayer game lets the player choose his level.
            Column {
                objectName: "matchmakingLevelChooser"
                visible: !!profileView.rankingStrategy
                width: column.width - 32
                spacing: 8
                Text {
                    width: parent.width
                    text: qsTr("Matchmaking Level")
                    textFormat: Text.PlainText
                    color: profileView.style.bodyColor
                    font.family: profileView.style.bodyFontName
                    font.pixelSize: 14
                }
                Row {
                    id: levelRow
                    width: parent.width
                    spacing: 8
                    readonly property var keys: profileView.rankingStrategy
                                                ? profileView.rankingStrategy.levelKeys() : []
                    Repeater {
                        model: levelRow.keys
                        delegate: ViewButton {
                            objectName: "matchmakingLevel_" + modelData
                            width: (levelRow.width - levelRow.spacing * (levelRow.keys.length - 1))
                                   / levelRow.keys.length
                            text: modelData
                            highlighted: profileView.matchmakingLevel === modelData
                            baseColor: highlighted ? profileView.style.tintColor
                                                   : profileView.style.bodyLightColor
                            onClicked: profileView.chooseMatchmakingLevel(modelData)
                        }
                    }
                }
            }

            Column {
                id: socialBox
                visible: !!profileView.gameNetworkItem && !!profileView.gameNetworkItem.facebookItem
                width: column.width - 32
                spacing: 8
                readonly property string connectionState: profileView.gameNetworkItem
                                                          ? profileView.gameNetworkItem.facebookConnectionState : ""
                readonly property bool asksForPublishPermission: visible
                    && !!profileView.gameNetworkItem.facebookItem.publishPermissions
                    && Array.prototype.indexOf.call(profileView.gameNetworkItem.facebookItem.publishPermissions,
                                                    "publish_actions") !== -1
                Text {
                    visible: profileView.desktopPlatform
                    width: parent.width
                    text: qsTr("Facebook Connection") + "\n"
                          + qsTr("Connecting with Facebook is only possible on iOS or Android.")
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    color: profileView.style.bodyColor
                    font.pixelSize: 14
                }
                ViewButton {
                    visible: !profileView.desktopPlatform && socialBox.connectionState === "facebookNotConnected"
                    width: parent.width
                    baseColor: "#3b5998"
                    text: qsTr("Connect with Facebook")
                    onClicked: Logic.connectWithFriendList(profileView.gameNetworkItem)
                }
                ViewButton {
                    visible: !profileView.desktopPlatform && socialBox.connectionState === "facebookNoReadPermissions"
                    width: parent.width
                    baseColor: "#3b5998"
                    text: qsTr("Allow Facebook Friendlist")
                    onClicked: Logic.connectWithFriendList(profileView.gameNetworkItem)
                }
                ViewButton {
                    visible: !profileView.desktopPlatform && socialBox.connectionState === "facebookNoWritePermissions"
                             && socialBox.asksForPublishPermission
                    width: parent.width
                    baseColor: "#3b5998"
                    text: qsTr("Allow Facebook Successes")
                    onClicked: profileView.allowFacebookSuccesses()
                }
                ViewButton {
                    visible: !profileView.desktopPlatform && socialBox.connectionState !== "facebookNotConnected"
                    width: parent.width
                    baseColor: profileView.style.bodyLightColor
                    text: qsTr("Disconnect Facebook")
                    onClicked: profileView.disconnectFacebook()
                }
            }

            ViewButton {
                objectName: "synchronizeButton"
                width: column.width - 32
                text: qsTr("Synchronize")
                baseColor: profileView.style.tintColor
                onClicked: {
                    if (profileView.gameNetworkItem)
                        profileView.gameNetworkItem.sync()
                }
            }
            ViewButton {
                objectName: "deleteAccountButton"
                visible: profileView.style.deleteAccountEnabled
                width: column.width - 32
                text: qsTr("Delete Account")
                baseColor: profileView.style.bodyColor
                onClicked: profileView.deleteAccount()
            }
        }
    }

    // The photo action sheet.
    MouseArea {
        anchors.fill: parent
        visible: photoSheet.visible
        onClicked: photoSheet.visible = false
    }
    Rectangle {
        id: photoSheet
        objectName: "photoSheet"
        visible: false
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: sheetColumn.height
        color: "white"
        border.color: profileView.style.separatorColor
        Column {
            id: sheetColumn
            width: parent.width
            padding: 8
            spacing: 6
            Repeater {
                model: [qsTr("Choose Photo"), qsTr("Take Photo"), qsTr("Reset Photo"), qsTr("Cancel")]
                delegate: ViewButton {
                    objectName: "photoSheet_" + index
                    width: sheetColumn.width - 16
                    text: modelData
                    baseColor: index === 3 ? profileView.style.bodyLightColor : profileView.style.tintColor
                    onClicked: profileView.choosePhoto(index)
                }
            }
        }
    }

    // The country list.
    Rectangle {
        id: countryList
        objectName: "countryList"
        visible: false
        anchors.fill: parent
        color: "white"
        ListView {
            id: countryListView
            anchors.fill: parent
            clip: true
            model: countryList.visible && profileView.gameNetworkItem
                   ? profileView.gameNetworkItem.getCountriesArrayForComboBox() : []
            delegate: Rectangle {
                objectName: "countryEntry"
                width: countryListView.width
                height: 40
                color: entryMouse.pressed ? profileView.style.separatorColor : "white"
                Text {
                    anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                    text: modelData
                    textFormat: Text.PlainText
                    color: profileView.style.bodyColor
                    font.pixelSize: 15
                }
                MouseArea {
                    id: entryMouse
                    anchors.fill: parent
                    onClicked: profileView.selectCountry(index)
                }
            }
        }
    }

    Apps.Dialog {
        id: aboutBox
        objectName: "aboutDialog"
        title: qsTr("About Zento Game Network")
        negativeAction: false
        positiveActionLabel: qsTr("OK")
        contentHeight: aboutText.implicitHeight + 24
        onAccepted: close()
        onCanceled: close()

        Text {
            id: aboutText
            objectName: "aboutText"
            width: aboutBox.contentWidth - 24
            x: 12
            y: 12
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            color: profileView.style.bodyColor
            font.pixelSize: 13
            text: qsTr("The Zento Game Network keeps your scores, achievements, friends and profile in the cloud, so they are the same on all your devices. If you need help, tell us this id: %1 (%2)")
                  .arg(profileView.user ? profileView.user.deviceId : "")
                  .arg(profileView.user ? profileView.user.userId : "")
        }
    }
}
