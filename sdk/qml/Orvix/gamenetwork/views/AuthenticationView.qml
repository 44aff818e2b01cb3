import QtQuick 2.12
import OrvixApps 1.0 as Apps
import "GameNetworkViewLogic.js" as Logic

// How the player logs in: the social network and e-mail, each marked when the player has
// that method, an e-mail login dialog, and "Switch" to leave this account on this device.
Item {
    id: authenticationView

    property var gameNetworkItem: typeof gameNetwork !== "undefined" ? gameNetwork : null
    property QtObject style: ViewStyle {}
    readonly property string title: qsTr("Authentication")
    readonly property var methods: gameNetworkItem && gameNetworkItem.user
                                   ? gameNetworkItem.user.authenticationMethods : ({})
    readonly property bool facebookMarked: !!methods && !!methods.facebook
    readonly property bool emailMarked: !!methods && !!methods.email
    readonly property alias emailDialog: emailBox
    readonly property alias switchDialog: switchBox

    property bool __awaitingLogin: false

    function openEmailDialog() {
        userNameField.text = ""
        passwordField.text = ""
        emailBox.open()
    }

    function login() {
        if (!gameNetworkItem)
            return
        __awaitingLogin = true
        gameNetworkItem.connectEmailUser(userNameField.text, passwordField.text)
    }

    function switchUser() {
        if (!gameNetworkItem)
            return
        gameNetworkItem.api.switchUser(function (request, response) {
            var user = gameNetworkItem.user
            var remaining = {}
            for (var name in user.authenticationMethods) {
                if (name !== "email" && name !== "facebook")
                    remaining[name] = user.authenticationMethods[name]
            }
            user.authenticationMethods = remaining
            gameNetworkItem.storeUserData()
        })
    }

    Connections {
        target: authenticationView.gameNetworkItem ? authenticationView.gameNetworkItem.api : null
        ignoreUnknownSignals: true
        function onResponseFinished(request, response) {
            if (!authenticationView.__awaitingLogin || !request || request.action !== "authenticate")
                return
            authenticationView.__awaitingLogin = false
            if (response && response.status === "success")
                emailBox.close()
        }
    }

    Column {
        id: column
        width: parent.width
        padding: 12
        spacing: 8

        Text {
            objectName: "authenticationTitle"
            text: authenticationView.title
            textFormat: Text.PlainText
            color: authenticationView.style.bodyColor
            font.family: authenticationView.style.headerFontName
            font.pixelSize: 20
        }

        Repeater {
            model: [{label: qsTr("Facebook"), method: "facebook"}, {label: qsTr("Email"), method: "email"}]
            delegate: Rectangle {
                objectName: "authenticationCell_" + modelData.method
                readonly property bool marked: modelData.method === "email" ? authenticationView.emailMarked
                                                                            : authenticationView.facebookMarked
                width: column.width - 24
                height: 48
                color: cellMouse.pressed ? authenticationView.style.separatorColor : "white"
                border.color: authenticationView.style.separatorColor
                Text {
                    anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                    text: modelData.label
                    textFormat: Text.PlainText
                    color: authenticationView.style.bodyColor
                    font.pixelSize: 16
                }
                Text {
                    objectName: "mark"
                    visible: parent.marked
                    anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                    text: "\u2713"
                    color: authenticationView.style.tintColor
                    font.pixelSize: 18
                }
                MouseArea {
                    id: cellMouse
                    anchors.fill: parent
                    onClicked: {
                        if (modelData.method === "email")
                            authenticationView.openEmailDialog()
                        else
                            Logic.connectWithFriendList(authenticationView.gameNetworkItem)
                    }
                }
            }
        }

        ViewButton {
            objectName: "switchButton"
            width: column.width - 24
            text: qsTr("Switch")
            baseColor: authenticationView.style.tintColor
            onClicked: switchBox.open()
        }
    }

    Apps.Dialog {
        id: switchBox
        objectName: "switchDialog"
        title: qsTr("Switch User")
        positiveActionLabel: qsTr("Ok,Switch")
        negativeActionLabel: qsTr("Cancel")
        contentHeight: warning.implicitHeight + 24
        onAccepted: {
            close()
            authenticationView.switchUser()
        }
        onCanceled: close()

        Text {
            id: warning
            objectName: "switchWarning"
            x: 12
            y: 12
            width: switchBox.contentWidth - 24
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            font.pixelSize: 14
            text: Logic.switchWarningText(authenticationView.methods)
        }
    }

    Apps.Dialog {
        id: emailBox
        objectName: "emailDialog"
        title: qsTr("Email")
        positiveActionLabel: qsTr("Login")
        negativeActionLabel: qsTr("Cancel")
        contentHeight: fields.implicitHeight + 24
        onAccepted: authenticationView.login()
        onCanceled: {
            authenticationView.__awaitingLogin = false
            close()
        }

        Column {
            id: fields
            x: 12
            y: 12
            width: emailBox.contentWidth - 24
            spacing: 8
            Apps.AppTextField {
                id: userNameField
                objectName: "emailUserName"
                width: parent.width
                placeholderText: qsTr("User name")
                inputMode: inputModeEmail
            }
            Apps.AppTextField {
                id: passwordField
                objectName: "emailPassword"
                width: parent.width
                placeholderText: qsTr("Password")
                inputMode: inputModePassword
            }
        }
    }
}
