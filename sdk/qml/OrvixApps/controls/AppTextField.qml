import QtQuick 2.14
import QtQuick.Controls 2.12 as QC2
import OrvixApps 1.0

// A single-line text field in the platform look. The input modes set placeholder,
// validation, a clear button and, for passwords, hidden text with a button that shows it.
QC2.TextField {
    id: field

    readonly property int inputModeDefault: 0
    readonly property int inputModeUsername: 1
    readonly property int inputModeEmail: 2
    readonly property int inputModeUrl: 3
    readonly property int inputModePassword: 4

    property alias textColor: field.color
    property color placeholderColor: Theme.placeholderTextColor
    property color backgroundColor: Theme.isAndroid ? "transparent"
                                                    : Theme.isDesktop ? Theme.secondaryBackgroundColor
                                                                      : Theme.backgroundColor
    property real borderWidth: 0
    property color borderColor: Theme.dividerColor
    property real radius: 0
    property color cursorColor: Theme.inputCursorColor
    property color underlineColor: activeFocus ? cursorColor : placeholderColor
    property int inputMode: inputModeDefault
    property bool showClearButton: inputMode !== inputModeDefault && inputMode !== inputModePassword
    property bool clearsOnBeginEditing: false
    property bool clickEnabled: false
    property bool passwordVisible: false
    property bool showPasswordVisibleButton: inputMode === inputModePassword
    property alias clearButton: clearButton
    property alias passwordVisibleButton: passwordButton

    signal clicked

    readonly property real __sidePadding: Theme.isDesktop ? Theme.dp(10) : 4

    font.pixelSize: Theme.sp(Theme.isAndroid ? 18 : 14)
    font.family: Theme.normalFont.name
    font.bold: false
    height: font.pixelSize * (Theme.isAndroid ? 2 : 2.5)
    color: Theme.colors.textColor
    placeholderTextColor: placeholderColor
    placeholderText: ["", "Username", "Email", "Url", "Password"][inputMode] || ""
    selectionColor: Theme.inputSelectionColor
    selectByMouse: true
    readOnly: clickEnabled
    echoMode: inputMode === inputModePassword && !passwordVisible ? TextInput.Password
                                                                   : TextInput.Normal
    validator: inputMode === inputModeEmail ? emailValidator
                                            : inputMode === inputModeUrl ? urlValidator : null
    topPadding: 4
    bottomPadding: 4
    leftPadding: __sidePadding
    rightPadding: __sidePadding
                  + (clearButton.visible ? clearButton.width - Theme.dp(15) : 0)
                  + (passwordButton.visible ? passwordButton.width : 0)
    cursorDelegate: AppCursorDelegate {}

    onActiveFocusChanged: {
        if (activeFocus && clearsOnBeginEditing)
            clear()
    }

    RegularExpressionValidator {
        id: emailValidator
        regularExpression: /\w+([-+.']\w+)*@\w+([-.]\w+)*\.\w+([-.]\w+)*/
    }

    // An address, optionally after its scheme ("https://", "http://", "ftp://", ...).
    RegularExpressionValidator {
        id: urlValidator
        regularExpression: /([a-zA-Z][-a-zA-Z0-9+.]*:\/\/)?[-a-zA-Z0-9@:%._\+~#=]{1,256}\.[a-zA-Z0-9()]{1,6}\b([-a-zA-Z0-9()@:%_\+.~#?&//=]*)/
    }

    background: Rectangle {
        color: field.backgroundColor
        border.width: field.borderWidth
        border.color: field.borderColor
        radius: field.radius

        Rectangle {
            objectName: "underline"
            visible: Theme.isAndroid && field.backgroundColor.a === 0 && field.borderWidth === 0
            anchors.bottom: parent.bottom
            width: parent.width
            height: Math.max(1, Theme.dp(field.activeFocus ? 2 : 1))
            color: field.underlineColor
        }
    }

    IconButton {
        id: clearButton
        anchors.right: parent.right
        anchors.rightMargin: -Theme.dp(5)
        anchors.verticalCenter: parent.verticalCenter
        visible: field.showClearButton && field.activeFocus && field.displayText !== ""
        icon: Theme.isAndroid ? "clear" : Theme.isIos ? IconType.timescircle : IconType.times
        iconTextItem.font.family: Theme.isAndroid ? Theme.androidIconFont.name : Theme.iconFont.name
        color: field.placeholderColor
        // On press: over a focused field some platforms deliver no release.
        onPressed: {
            Qt.inputMethod.reset()
            field.clear()
        }
    }

    IconButton {
        id: passwordButton
        anchors.right: parent.right
        anchors.rightMargin: -Theme.dp(5)
        anchors.verticalCenter: parent.verticalCenter
        visible: field.inputMode === field.inputModePassword && field.showPasswordVisibleButton
        icon: field.passwordVisible ? IconType.eyeslash : IconType.eye
        color: Theme.tintColor
        onPressed: field.passwordVisible = !field.passwordVisible
    }

    MouseArea {
        anchors.fill: parent
        enabled: field.clickEnabled
        visible: enabled
        onClicked: field.clicked()
    }
}
