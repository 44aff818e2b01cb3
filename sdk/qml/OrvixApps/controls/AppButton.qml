import QtQuick 2.12
import QtQuick.Controls 1.4 as QC1
import QtQuick.Controls.Styles 1.4
import OrvixApps 1.0

// A push button in the platform look: flat tinted text on iOS, a raised coloured button
// elsewhere. Presses go through a ripple area: a click needs the release inside it, and a
// press that wanders more than 100 dp away is cancelled.
QC1.Button {
    id: button

    property bool flat: Theme.isIos
    property real minimumWidth: Theme.dp(flat ? Theme.appButton.flatMinimumWidth
                                              : Theme.appButton.minimumWidth)
    property real minimumHeight: Theme.dp(Theme.appButton.minimumHeight)
    property real horizontalPadding: Theme.dp(Theme.appButton.horizontalPadding)
    property real verticalPadding: Theme.dp(Theme.appButton.verticalPadding)
    property real horizontalMargin: Theme.dp(Theme.appButton.horizontalMargin)
    property real verticalMargin: Theme.dp(Theme.appButton.verticalMargin)
    property real innerSpacing: Theme.dp(Theme.appButton.innerSpacing)

    property color textColor: flat ? Theme.appButton.flatTextColor : Theme.appButton.textColor
    property color textColorPressed: flat ? Theme.appButton.flatTextColorPressed
                                          : Theme.appButton.textColorPressed
    property color textColorDisabled: Theme.appButton.textColorDisabled
    property color backgroundColor: Theme.appButton.backgroundColor
    property color backgroundColorPressed: Theme.appButton.backgroundColorPressed
    property color disabledColor: Theme.appButton.disabledColor
    property color borderColor: Theme.appButton.borderColor
    property color borderColorPressed: Theme.appButton.borderColorPressed
    property color borderColorDisabled: Theme.appButton.borderColorDisabled
    property real borderWidth: Theme.appButton.borderWidth
    property real radius: Theme.dp(Theme.appButton.radius)

    property real textSize: Theme.sp(Theme.appButton.textSize)
    property real iconSize: Theme.dp(Theme.defaultIconSize)
    property int fontCapitalization: Theme.appButton.fontCapitalization
    property bool fontBold: Theme.appButton.fontBold
    property string fontFamily: fontBold ? Theme.boldFont.name : Theme.normalFont.name
    property bool wordWrap: false
    property int textFormat: Text.AutoText
    property bool dropShadow: enabled && Theme.appButton.dropShadow
    property bool rippleEffect: Theme.appButton.rippleEffect

    property string icon: ""
    property string iconLeft: ""
    property string iconRight: ""
    property Item leftItem: null
    property Item rightItem: null

    readonly property color currentTextColor: !enabled ? textColorDisabled
                                                       : pressed ? textColorPressed : textColor
    readonly property alias rippleMouseArea: rippleArea

    // The drawn background: the size minus the margins, never less than the content.
    readonly property real __contentWidth: __panel ? __panel.contentWidth : 0
    readonly property real __contentHeight: __panel ? __panel.contentHeight : 0
    readonly property real __backgroundWidth: Math.max(width - 2 * horizontalMargin, __contentWidth)
    readonly property real __backgroundHeight: Math.max(height - 2 * verticalMargin, __contentHeight)

    __effectivePressed: rippleArea.pressed

    onIconLeftChanged: __createSideIcon("leftItem", "iconLeft")
    onIconRightChanged: __createSideIcon("rightItem", "iconRight")
    Component.onCompleted: {
        __createSideIcon("leftItem", "iconLeft")
        __createSideIcon("rightItem", "iconRight")
    }

    function __createSideIcon(itemName, iconName) {
        if (button[iconName] === "" || button[itemName])
            return
        button[itemName] = sideIcon.createObject(button, {
            icon: Qt.binding(function () { return button[iconName] })
        })
    }

    Component {
        id: sideIcon
        Icon {
            size: button.iconSize
            color: button.currentTextColor
        }
    }

    style: ButtonStyle {
        panel: Item {
            readonly property real contentWidth: Math.max(label.implicitWidth
                                                          + 2 * control.horizontalPadding,
                                                          control.minimumWidth)
            readonly property real contentHeight: Math.max(label.implicitHeight
                                                           + 2 * control.verticalPadding,
                                                           control.minimumHeight)
            implicitWidth: contentWidth + 2 * control.horizontalMargin
            implicitHeight: contentHeight + 2 * control.verticalMargin

            ControlShadow {
                anchors.fill: background
                source: background
                visible: background.visible && control.dropShadow
                radius: 2
                samples: 5
                verticalOffset: 1
                color: Qt.rgba(0, 0, 0, 0.5)
            }

            Rectangle {
                id: background
                objectName: "background"
                anchors.centerIn: parent
                width: control.__backgroundWidth
                height: control.__backgroundHeight
                visible: !control.flat
                radius: control.radius
                color: !control.enabled ? control.disabledColor
                                        : control.pressed ? control.backgroundColorPressed
                                                          : control.backgroundColor
                border.width: control.borderWidth
                border.color: !control.enabled ? control.borderColorDisabled
                                               : control.pressed ? control.borderColorPressed
                                                                 : control.borderColor
            }

            Column {
                id: label
                anchors.centerIn: background

                Icon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: control.icon !== ""
                    icon: control.icon
                    size: control.iconSize
                    color: control.currentTextColor
                }

                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: control.text !== "" || !!control.leftItem || !!control.rightItem
                    spacing: control.innerSpacing

                    ItemSlot {
                        anchors.verticalCenter: parent.verticalCenter
                        item: control.leftItem
                    }

                    AppText {
                        objectName: "text"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: text !== ""
                        text: control.text
                        textFormat: control.textFormat
                        color: control.currentTextColor
                        font.pixelSize: control.textSize
                        font.family: control.fontFamily
                        font.bold: control.fontBold
                        font.capitalization: control.fontCapitalization
                        wrapMode: control.wordWrap ? Text.WordWrap : Text.NoWrap
                        width: control.wordWrap ? control.minimumWidth - 2 * control.horizontalPadding
                                                : implicitWidth
                        horizontalAlignment: control.wordWrap ? Text.AlignHCenter : Text.AlignLeft
                    }

                    ItemSlot {
                        anchors.verticalCenter: parent.verticalCenter
                        item: control.rightItem
                    }
                }
            }
        }
    }

    RippleMouseArea {
        id: rippleArea
        anchors.centerIn: parent
        width: button.__backgroundWidth
        height: button.__backgroundHeight
        circularBackground: false
        rippleEffectEnabled: button.rippleEffect
        onClicked: {
            button.__behavior.toggle()
            button.__action.trigger(button)
        }
    }
}
