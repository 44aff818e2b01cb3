import QtQuick 2.12
import QtQuick.Controls 2.12 as QC2
import OrvixApps 1.0
import ".." as GameNetworkTypes
import "socialusers.js" as Users

// A user's profile. For the local user: picture (changeable), name ("Change Name"), country,
// social network connection, "Synchronize" and "Delete Account". For another user, with a
// multiplayer item: the friend status, "Send Message" and "Send Friend Request". A project's profileUserDelegate shows the
// user's custom data below. Texts from other players are shown as plain text.
SocialPage {
    id: profilePage

    // The user shown: the logged-in user unless another user (object, record, row or id) is
    // given.
    property var gameNetworkUser: gameNetworkItem ? gameNetworkItem.user : null
    // "confirmed", "pending", "requested" or "" (no relation).
    property string friendStatus: __friendStatusFromFriends()
    readonly property bool isLocalUser: __showsLocalObject
                                        || (!!gameNetworkItem && !!gameNetworkItem.user
                                            && shownUser.userId !== 0
                                            && shownUser.userId === gameNetworkItem.user.userId)
    property Component profilePageDelegate: socialViewItem ? socialViewItem.profileUserDelegate : null
    readonly property alias shownUser: profileUser
    readonly property alias contentColumn: column

    // Which of this page's dialogs is open: a dialog's answer belongs to the page that asked.
    property string __openDialog: ""
    // Shared with the dialogs' answers, which may come after the page is gone.
    property var __lifetime: ({alive: true})

    title: qsTr("User Profile")

    GameNetworkTypes.GameNetworkUser {
        id: profileUser
    }

    // The local user is followed as it changes; another user is copied once.
    readonly property var __localUser: gameNetworkItem ? gameNetworkItem.user : null
    readonly property bool __showsLocalObject: !!gameNetworkUser && gameNetworkUser === __localUser

    onGameNetworkUserChanged: Users.fill(profileUser, gameNetworkUser)
    Component.onCompleted: Users.fill(profileUser, gameNetworkUser)
    Component.onDestruction: __lifetime.alive = false

    Connections {
        target: profilePage.__showsLocalObject ? profilePage.__localUser : null
        ignoreUnknownSignals: true
        function onNickNameChanged() { Users.fill(profileUser, profilePage.gameNetworkUser) }
        function onProfileImageUrlChanged() { Users.fill(profileUser, profilePage.gameNetworkUser) }
        function onLocaleChanged() { Users.fill(profileUser, profilePage.gameNetworkUser) }
        function onUserIdChanged() { Users.fill(profileUser, profilePage.gameNetworkUser) }
    }

    AppFlickable {
        id: flickable
        anchors.fill: parent
        contentHeight: column.height + Theme.dp(32)

        Column {
            id: column
            x: Theme.dp(16)
            y: Theme.dp(16)
            width: flickable.width - Theme.dp(32)
            spacing: Theme.dp(12)

            SocialUserImage {
                id: image
                objectName: "profileUserImage"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Theme.dp(96)
                height: Theme.dp(96)
                source: profileUser.profileImageUrl
                locale: profilePage.__countryShown ? profileUser.locale : ""
                editable: profilePage.isLocalUser
                gameNetworkItem: profilePage.gameNetworkItem
                onEditClicked: profilePage.__choosePhoto()
            }

            AppText {
                objectName: "profileUserName"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: profilePage.isLocalUser && profilePage.gameNetworkItem
                      ? profilePage.gameNetworkItem.getDisplayNameFromUserName(profileUser.nickName || profileUser.name)
                      : profileUser.name
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: Theme.dp(20)
                color: profilePage.__bodyColor
            }

            // Another user

            AppText {
                objectName: "friendStatusText"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                visible: profilePage.__friendsShown && text !== ""
                wrapMode: Text.Wrap
                color: profilePage.__bodyLightColor
                text: profilePage.friendStatus === "confirmed" ? qsTr("You are friends")
                    : profilePage.friendStatus === "pending"
                      ? qsTr("You received a friend request from this user, approve it in the chat")
                    : profilePage.friendStatus === "requested"
                      ? qsTr("You sent a friend request to this user, waiting for approval") : ""
            }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: profilePage.__friendsShown
                spacing: Theme.dp(16)

                SocialActionButton {
                    objectName: "sendMessageButton"
                    icon: IconType.comment
                    text: qsTr("Send Message")
                    color: profilePage.__tintColor
                    onClicked: profilePage.__openChat()
                }

                SocialActionButton {
                    objectName: "sendFriendRequestButton"
                    visible: profilePage.friendStatus === ""
                    icon: IconType.userplus
                    text: qsTr("Send Friend Request")
                    color: profilePage.__tintColor
                    onClicked: profilePage.__askFriendRequest()
                }
            }

            // The local user

            SocialViewButton {
                objectName: "changeNameButton"
                visible: profilePage.isLocalUser
                socialViewItem: profilePage.socialViewItem
                text: qsTr("Change Name")
                onClicked: profilePage.__askName()
            }

            Column {
                id: countryBox
                width: parent.width
                visible: profilePage.__countryShown
                spacing: Theme.dp(8)

                AppText {
                    objectName: "countryText"
                    width: parent.width
                    wrapMode: Text.Wrap
                    color: profilePage.__bodyColor
                    text: {
                        var name = profilePage.gameNetworkItem
                                ? profilePage.gameNetworkItem.getCountryNameFromLocale(profileUser.locale) : ""
                        return qsTr("Your country%1 is shown in the leaderboard.")
                                .arg(name ? " (" + name + ")" : "")
                    }
                }

                QC2.ComboBox {
                    id: countryBoxList
                    objectName: "countryList"
                    width: parent.width
                    model: profilePage.gameNetworkItem ? profilePage.gameNetworkItem.getCountriesArrayForComboBox() : []
                    currentIndex: profilePage.__countryIndex(profileUser.locale)
                    onActivated: profilePage.__countryChosen(index)
                }

                SocialViewButton {
                    objectName: "autoCountryButton"
                    socialViewItem: profilePage.socialViewItem
                    text: profilePage.__localUser && profilePage.__localUser.allowAutoLocaleDetection
                          ? qsTr("Disable Auto Country") : qsTr("Enable Auto Country")
                    onClicked: profilePage.__toggleAutoCountry()
                }
            }

            Column {
                id: socialNetworkBox
                width: parent.width
                visible: profilePage.isLocalUser && !!profilePage.gameNetworkItem
                         && !!profilePage.gameNetworkItem.facebookItem
                spacing: Theme.dp(8)

                AppText {
                    width: parent.width
                    visible: Theme.isDesktop
                    wrapMode: Text.Wrap
                    color: profilePage.__bodyColor
                    text: qsTr("Facebook Connection") + "\n"
                          + qsTr("Connecting with Facebook is only possible on iOS or Android.")
                }

                SocialViewButton {
                    visible: !Theme.isDesktop
                    socialViewItem: profilePage.socialViewItem
                    text: profilePage.__facebookButtonText()
                    onClicked: profilePage.__facebookAction()
                }
            }

            SocialViewButton {
                objectName: "synchronizeButton"
                visible: profilePage.isLocalUser
                socialViewItem: profilePage.socialViewItem
                text: qsTr("Synchronize")
                onClicked: profilePage.gameNetworkItem.sync()
            }

            SocialViewButton {
                objectName: "deleteAccountButton"
                visible: profilePage.isLocalUser && (!profilePage.socialViewItem
                                                     || profilePage.socialViewItem.deleteAccountEnabled)
                socialViewItem: profilePage.socialViewItem
                text: qsTr("Delete Account")
                onClicked: profilePage.__askDeleteAccount()
            }

            Loader {
                id: customDelegate
                width: parent.width
                sourceComponent: profilePage.profilePageDelegate
                onLoaded: {
                    if ("gameNetworkUser" in item)
                        item.gameNetworkUser = profileUser
                }
            }
        }
    }

    // Messages and friendship with another user go with the multiplayer item.
    readonly property bool __friendsShown: !isLocalUser && profileUser.userId !== 0 && !!multiplayerItem
    readonly property bool __countryShown: isLocalUser && __showsLocalObject
                                           && (!socialViewItem || socialViewItem.countryCodeEnabled)

    function __friendStatusFromFriends() {
        var friends = gameNetworkItem && Array.isArray(gameNetworkItem.friends) ? gameNetworkItem.friends : []
        for (var i = 0; i < friends.length; ++i) {
            if (Users.idOf(friends[i]) === profileUser.userId && profileUser.userId !== 0)
                return friends[i].status ? String(friends[i].status) : ""
        }
        return ""
    }

    function __userRecord() {
        return {id: profileUser.userId, screen_name: profileUser.nickName,
            profile_picture: profileUser.profileImageUrl, locale: profileUser.locale}
    }

    function __openChat() {
        if (socialViewItem)
            socialViewItem.pushChatPage(__userRecord(), navigationStack)
    }

    // Opens this page's dialog `kind`: its answer goes to `handler` while the page exists and
    // that dialog is the page's open one.
    function __dialogAnswer(kind, handler) {
        __openDialog = kind
        var life = __lifetime
        return function () {
            if (!life.alive || profilePage.__openDialog !== kind)
                return
            profilePage.__openDialog = ""
            handler.apply(null, arguments)
        }
    }

    function __askFriendRequest() {
        NativeDialog.inputText(qsTr("Send Friend Request"),
                               qsTr("Introduce yourself and why you want to become friends:"), "", "",
                               __dialogAnswer("friendRequest", function (accepted, text) {
                                   if (accepted)
                                       __sendFriendRequest(text)
                               }))
    }

    function __sendFriendRequest(text) {
        if (!gameNetworkItem)
            return
        gameNetworkItem.sendFriendRequest(profileUser.userId, text, function () {})
        friendStatus = "requested"
        __openChat()
    }

    function __askName() {
        NativeDialog.inputText(qsTr("Change Name"), qsTr("Enter your new user name:"), "",
                               profileUser.nickName, __dialogAnswer("name", function (accepted, text) {
                                   if (accepted)
                                       __nameEntered(text)
                               }))
    }

    function __nameEntered(text) {
        if (!gameNetworkItem.updateUserName(text)) {
            NativeDialog.confirm(qsTr("Invalid Username"),
                                 qsTr("You entered an invalid username, please try a different one. The username must not start with a number or contain any swearwords."),
                                 function () {}, false)
        }
    }

    function __askDeleteAccount() {
        NativeDialog.confirm(qsTr("Really Delete Account?"), qsTr("Warning: This can't be undone!"),
                             __dialogAnswer("delete", function (accepted) {
                                 if (accepted)
                                     gameNetworkItem.deleteUser()
                             }))
    }

    function __countryIndex(locale) {
        if (!gameNetworkItem)
            return 0
        var code = gameNetworkItem.getCountryCodeFromLocale(locale)
        var countries = gameNetworkItem.getCountriesArray()
        for (var i = 0; i < countries.length; ++i) {
            if (countries[i].code === code)
                return i + 1
        }
        return 0
    }

    function __countryChosen(index) {
        if (!gameNetworkItem || !gameNetworkItem.userInitiallyInSync)
            return
        if (index <= 0)
            gameNetworkItem.updateUserCountryCode("")
        else
            gameNetworkItem.updateUserCountryCode(gameNetworkItem.getCountriesArray()[index - 1].code)
    }

    function __toggleAutoCountry() {
        var user = __localUser
        if (!user)
            return
        if (user.allowAutoLocaleDetection) {
            user.allowAutoLocaleDetection = false
        } else {
            // Setting a locale switches the detection off: the system's locale goes first.
            gameNetworkItem.updateUserLocale(Qt.locale().name)
            user.allowAutoLocaleDetection = true
        }
        gameNetworkItem.storeUserData()
    }

    // Picture: choose, take or reset.
    function __choosePhoto() {
        var utils = typeof nativeUtils !== "undefined" ? nativeUtils : null
        if (!utils)
            return
        __openDialog = "photoSheet"
        utils.displayAlertSheet("", [qsTr("Choose Photo"), qsTr("Take Photo"), qsTr("Reset Photo")], true)
    }

    Connections {
        target: profilePage.__openDialog !== "" && typeof nativeUtils !== "undefined" ? nativeUtils : null
        ignoreUnknownSignals: true
        function onAlertSheetFinished(index) {
            if (profilePage.__openDialog !== "photoSheet")
                return
            profilePage.__openDialog = ""
            if (index === 0) {
                profilePage.__openDialog = "picker"
                nativeUtils.displayImagePicker(qsTr("Profile Image"))
            } else if (index === 1) {
                profilePage.__openDialog = "picker"
                nativeUtils.displayCameraPicker()
            } else if (index === 2) {
                profilePage.gameNetworkItem.resetUserImage()
            }
        }
        function onImagePickerFinished(accepted, path) { profilePage.__pictureChosen(accepted, path) }
        function onCameraPickerFinished(accepted, path) { profilePage.__pictureChosen(accepted, path) }
    }

    function __pictureChosen(accepted, path) {
        if (__openDialog !== "picker")
            return
        __openDialog = ""
        if (accepted && path)
            gameNetworkItem.updateUserImage(path)
    }

    // Social network

    function __facebookButtonText() {
        var state = gameNetworkItem ? gameNetworkItem.facebookConnectionState : ""
        if (state === "facebookNotConnected")
            return qsTr("Connect with Facebook")
        if (state === "facebookNoReadPermissions")
            return qsTr("Allow Facebook Friendlist")
        return qsTr("Disconnect Facebook")
    }

    function __facebookAction() {
        var state = gameNetworkItem.facebookConnectionState
        if (state === "facebookNotConnected" || state === "facebookNoReadPermissions") {
            var item = gameNetworkItem.facebookItem
            var permissions = item.readPermissions ? item.readPermissions.slice() : []
            if (permissions.indexOf("user_friends") === -1) {
                permissions.push("user_friends")
                item.readPermissions = permissions
            }
            gameNetworkItem.connectFacebookUser()
            return
        }
        NativeDialog.confirm(qsTr("Disconnect Facebook Confirmation"), "",
                             __dialogAnswer("disconnect", function (accepted) {
                                 if (accepted)
                                     gameNetworkItem.disconnectFacebookUser(true)
                             }))
    }
}
