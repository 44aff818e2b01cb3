import QtQuick 2.12
import Zento 3.0

// A ready-made Sign in with Apple button.
AppButton {
    id: button

    property var appleSignIn: AppleSignIn {}
    readonly property bool isAvailable: appleSignIn.isAvailable

    text: isAvailable ? qsTr("Sign in with Apple") : qsTr("Sign in with Apple unavailable.")
    enabled: !appleSignIn.isSignedIn && isAvailable
    iconLeft: IconType.apple
    flat: false
    horizontalPadding: Theme.dp(17)
    textColor: "#fff"
    textColorPressed: "#eee"
    textColorDisabled: "#fff"
    backgroundColor: "#000"
    backgroundColorPressed: "#222"
    disabledColor: "#888"
    borderColor: "#000"
    borderColorPressed: "#222"
    borderColorDisabled: "#888"

    onClicked: appleSignIn.signIn()
}
