import QtQuick 2.12
import QtQuick.Controls 2.12 as QC2
import OrvixApps 1.0

// A radio button in the platform look: a ring with a growing dot, or check icons on iOS.
// A click checks it (unless `updateChecked` is false, when the app decides).
QC2.RadioButton {
    id: radio

    property bool useIcons: Theme.appRadio.useIcons
    property real iconSize: Theme.dp(Theme.appRadio.iconSize)
    property real circleSize: Theme.dp(Theme.appRadio.circleSize)
    property real indicatorWidth: Theme.dp(Theme.appRadio.indicatorWidth)
    property real indicatorHeight: Theme.dp(Theme.appRadio.indicatorHeight)
    property color borderColorOn: Theme.appRadio.borderColorOn
    property color borderColorOff: Theme.appRadio.borderColorOff
    property color borderColorOnDisabled: Theme.appRadio.borderColorOnDisabled
    property color borderColorOffDisabled: Theme.appRadio.borderColorOffDisabled
    property color fillColorOn: Theme.appRadio.fillColorOn
    property color fillColorOff: Theme.appRadio.fillColorOff
    property color fillColorOnDisabled: Theme.appRadio.fillColorOnDisabled
    property color fillColorOffDisabled: Theme.appRadio.fillColorOffDisabled
    property color iconColorOn: Theme.appRadio.iconColorOn
    property color iconColorOff: Theme.appRadio.iconColorOff
    property color iconColorOnDisabled: Theme.appRadio.iconColorOnDisabled
    property color iconColorOffDisabled: Theme.appRadio.iconColorOffDisabled
    property string iconOn: Theme.appRadio.iconOn
    property string iconOff: Theme.appRadio.iconOff
    property color labelColorOn: Theme.appRadio.labelColorOn
    property color labelColorOff: Theme.appRadio.labelColorOff
    property color labelColorOnDisabled: Theme.appRadio.labelColorOnDisabled
    property color labelColorOffDisabled: Theme.appRadio.labelColorOffDisabled
    property real labelFontSize: Theme.sp(Theme.appRadio.labelFontSize)
    property real radius: Theme.dp(Theme.appRadio.radius)
    property real borderWidth: Theme.dp(Theme.appRadio.borderWidth)
    property bool updateChecked: true
    property var value
    property bool rippleEffect: true

    // The checked look's share: 0 unchecked, 1 checked, animated between.
    property real __fill: checked ? 1 : 0
    Behavior on __fill { NumberAnimation { duration: 100 } }

    padding: 0
    spacing: text !== "" ? Theme.dp(Theme.appRadio.spacing) : 0
    down: rippleArea.pressed

    indicator: Item {
        x: radio.leftPadding
        y: radio.topPadding + (radio.availableHeight - height) / 2
        implicitWidth: radio.indicatorWidth
        implicitHeight: radio.indicatorHeight

        Rectangle {
            objectName: "ring"
            anchors.centerIn: parent
            visible: !radio.useIcons
            width: radio.circleSize
            height: width
            radius: width / 2
            color: "transparent"
            border.width: radio.borderWidth
            border.color: radio.checked
                          ? (radio.enabled ? radio.borderColorOn : radio.borderColorOnDisabled)
                          : (radio.enabled ? radio.borderColorOff : radio.borderColorOffDisabled)

            Repeater {
                model: [false, true]

                Rectangle {
                    readonly property real share: modelData ? radio.__fill : 1 - radio.__fill
                    objectName: modelData ? "fillOn" : "fillOff"
                    anchors.centerIn: parent
                    width: radio.circleSize * share * 0.52
                    height: width
                    radius: width / 2
                    color: modelData
                           ? (radio.enabled ? radio.fillColorOn : radio.fillColorOnDisabled)
                           : (radio.enabled ? radio.fillColorOff : radio.fillColorOffDisabled)
                }
            }
        }

        Repeater {
            model: radio.useIcons ? [false, true] : []

            Icon {
                readonly property real share: modelData ? radio.__fill : 1 - radio.__fill
                objectName: modelData ? "iconOn" : "iconOff"
                anchors.centerIn: parent
                visible: share > 0.001
                icon: modelData ? radio.iconOn : radio.iconOff
                size: radio.iconSize * share
                color: modelData
                       ? (radio.enabled ? radio.iconColorOn : radio.iconColorOnDisabled)
                       : (radio.enabled ? radio.iconColorOff : radio.iconColorOffDisabled)
            }
        }
    }

    contentItem: AppText {
        objectName: "label"
        leftPadding: radio.indicator.width + radio.spacing
        text: radio.text
        font.pixelSize: radio.labelFontSize
        color: radio.checked
               ? (radio.enabled ? radio.labelColorOn : radio.labelColorOnDisabled)
               : (radio.enabled ? radio.labelColorOff : radio.labelColorOffDisabled)
    }

    RippleMouseArea {
        id: rippleArea
        anchors.fill: parent
        rippleEffectEnabled: radio.rippleEffect
        circularBackground: true
        radius: 0.75 * radio.indicatorWidth
        hoverEffectRadius: 1.2 * (radio.useIcons ? radio.iconSize : radio.circleSize) / 2
        touchPoint: Qt.point(radio.indicator.x + radio.indicator.width / 2,
                             radio.indicator.y + radio.indicator.height / 2)
        centerAnimation: true
        clickedDuration: 200
        onClicked: {
            if (radio.updateChecked && !radio.checked) {
                radio.checked = true
                radio.toggled()
            }
            radio.clicked()
        }
    }
}
