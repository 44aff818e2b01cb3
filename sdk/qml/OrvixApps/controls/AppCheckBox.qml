import QtQuick 2.12
import QtQuick.Controls 1.4 as QC1
import QtQuick.Controls.Styles 1.4
import OrvixApps 1.0

// A check box in the platform look. A click flips `checked` (unless `updateChecked` is false,
// when the app decides) and then emits clicked().
QC1.CheckBox {
    id: checkBox

    property real checkBoxSize: Theme.dp(Theme.appCheckBox.checkBoxSize)
    property real iconSize: Theme.dp(Theme.appCheckBox.iconSize)
    property string icon: Theme.appCheckBox.icon !== "" ? Theme.appCheckBox.icon
                                                        : Theme.isAndroid ? "done" : IconType.check
    property color borderColorOn: Theme.appCheckBox.borderColorOn
    property color borderColorOff: Theme.appCheckBox.borderColorOff
    property color borderColorOnDisabled: Theme.appCheckBox.borderColorOnDisabled
    property color borderColorOffDisabled: Theme.appCheckBox.borderColorOffDisabled
    property color fillColorOn: Theme.appCheckBox.fillColorOn
    property color fillColorOff: Theme.appCheckBox.fillColorOff
    property color fillColorOnDisabled: Theme.appCheckBox.fillColorOnDisabled
    property color fillColorOffDisabled: Theme.appCheckBox.fillColorOffDisabled
    property color iconColorOn: Theme.appCheckBox.iconColorOn
    property color iconColorOff: Theme.appCheckBox.iconColorOff
    property color iconColorOnDisabled: Theme.appCheckBox.iconColorOnDisabled
    property color iconColorOffDisabled: Theme.appCheckBox.iconColorOffDisabled
    property color labelColorOn: Theme.appCheckBox.labelColorOn
    property color labelColorOff: Theme.appCheckBox.labelColorOff
    property color labelColorOnDisabled: Theme.appCheckBox.labelColorOnDisabled
    property color labelColorOffDisabled: Theme.appCheckBox.labelColorOffDisabled
    property real labelFontSize: Theme.sp(16)
    property real radius: Theme.dp(Theme.appCheckBox.radius)
    property real borderWidth: Theme.dp(Theme.appCheckBox.borderWidth)
    property real spacing: text !== "" ? Theme.dp(Theme.appCheckBox.spacing) : 0
    property bool updateChecked: true

    // The checked look's share: 0 unchecked, 1 checked, animated between.
    property real __checkedShare: checked ? 1 : 0
    Behavior on __checkedShare { NumberAnimation { duration: 150 } }
    property real __boxScale: 1

    pressed: rippleArea.pressed
    onCheckedChanged: bounce.restart()

    SequentialAnimation {
        id: bounce
        NumberAnimation { target: checkBox; property: "__boxScale"; to: 0.9; duration: 75 }
        NumberAnimation { target: checkBox; property: "__boxScale"; to: 1; duration: 75 }
    }

    style: CheckBoxStyle {
        spacing: control.spacing

        indicator: Item {
            implicitWidth: control.checkBoxSize
            implicitHeight: control.checkBoxSize

            Rectangle {
                objectName: "box"
                anchors.fill: parent
                scale: control.__boxScale
                radius: control.radius
                color: "transparent"
                border.width: control.borderWidth
                border.color: control.checked
                              ? (control.enabled ? control.borderColorOn : control.borderColorOnDisabled)
                              : (control.enabled ? control.borderColorOff : control.borderColorOffDisabled)

                Repeater {
                    // The unchecked look, then the checked look over it.
                    model: [false, true]

                    Item {
                        readonly property bool onLook: modelData
                        readonly property real share: onLook ? control.__checkedShare
                                                             : 1 - control.__checkedShare
                        anchors.fill: parent

                        Rectangle {
                            anchors.fill: parent
                            scale: parent.share
                            radius: control.radius
                            color: parent.onLook
                                   ? (control.enabled ? control.fillColorOn : control.fillColorOnDisabled)
                                   : (control.enabled ? control.fillColorOff : control.fillColorOffDisabled)
                        }

                        Icon {
                            objectName: parent.onLook ? "iconOn" : "iconOff"
                            anchors.centerIn: parent
                            scale: parent.share
                            icon: control.icon
                            size: control.iconSize
                            textItem.font.family: Theme.isAndroid && control.icon === "done"
                                                  ? Theme.androidIconFont.name : Theme.iconFont.name
                            color: parent.onLook
                                   ? (control.enabled ? control.iconColorOn : control.iconColorOnDisabled)
                                   : (control.enabled ? control.iconColorOff : control.iconColorOffDisabled)
                        }
                    }
                }
            }
        }

        label: AppText {
            objectName: "label"
            text: control.text
            font.pixelSize: control.labelFontSize
            // One line: the style's layout briefly gives the label less than its width when the
            // box's size changes (the density is known only once the window shows), and a label
            // that wrapped then would change the height the style is computing.
            wrapMode: Text.NoWrap
            color: control.checked
                   ? (control.enabled ? control.labelColorOn : control.labelColorOnDisabled)
                   : (control.enabled ? control.labelColorOff : control.labelColorOffDisabled)
        }
    }

    RippleMouseArea {
        id: rippleArea
        anchors.fill: parent
        circularBackground: true
        radius: 1.2 * checkBox.checkBoxSize
        fixedPosition: false
        touchPoint: Qt.point(checkBox.checkBoxSize / 2, height / 2)
        centerAnimation: true
        onClicked: {
            if (checkBox.updateChecked)
                checkBox.checked = !checkBox.checked
            checkBox.clicked()
        }
    }
}
