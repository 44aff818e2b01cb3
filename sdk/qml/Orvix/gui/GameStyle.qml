import QtQuick 2.12
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4

// The dark default look of the widgets a game uses, offered by the game settings as
// settings.style and taken by GameButton, GameSlider, GameSwitch, GameTextField and
// GameScrollView.
QtObject {
    id: gameStyle

    property color windowBackgroundColor: "#212126"
    property color elementBackgroundColor: "#2c2b2a"
    property color elementForegroundColor: "#413d3c"
    property color elementHighlightColor: Qt.lighter("#468bb7", 1.2)
    property color elementNormalColor: Qt.darker("#468bb7", 1.4)

    property color buttonTextColor: "white"
    property int buttonTextPixelSize: 12
    property color switchTextColor: "white"
    property int switchTextPixelSize: 11
    property color textFieldTextColor: "white"
    property color textFieldPlaceholderTextColor: "grey"
    property int textFieldTextPixelSize: 14
    property color itemEditorLabelTextColor: "white"
    property int itemEditorLabelTextPixelSize: 11

    property Component buttonStyle: ButtonStyle {
        background: GameStyleFace {
            implicitHeight: 30
            faceStyle: gameStyle
            down: control.pressed
            highlighted: control.hovered
        }
        label: Text {
            text: control.text
            color: gameStyle.buttonTextColor
            font.pixelSize: gameStyle.buttonTextPixelSize
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }

    property Component switchStyle: SwitchStyle {
        groove: Rectangle {
            implicitWidth: 76
            implicitHeight: 25
            radius: height / 4
            color: control.checked ? gameStyle.elementHighlightColor
                                   : gameStyle.elementBackgroundColor
            border.color: gameStyle.elementForegroundColor
            Behavior on color {
                ColorAnimation { duration: 150 }
            }
            Rectangle {
                width: parent.width / 2
                height: parent.height
                radius: parent.radius
                color: parent.color
                Text {
                    anchors.centerIn: parent
                    text: "ON"
                    color: gameStyle.switchTextColor
                    font.pixelSize: gameStyle.switchTextPixelSize
                }
            }
            Text {
                x: parent.width / 2
                width: parent.width / 2
                height: parent.height
                text: "OFF"
                color: gameStyle.switchTextColor
                font.pixelSize: gameStyle.switchTextPixelSize
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
        handle: GameStyleFace {
            implicitWidth: 38
            implicitHeight: 25
            faceStyle: gameStyle
            down: control.pressed
            highlighted: control.checked
        }
    }

    property Component sliderStyle: SliderStyle {
        handle: GameStyleFace {
            implicitWidth: 30
            implicitHeight: 30
            radius: height / 2
            faceStyle: gameStyle
            down: control.pressed
            highlighted: control.hovered
        }
        groove: Item {
            implicitWidth: 400
            implicitHeight: 8
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                height: 4
                color: gameStyle.elementBackgroundColor
                opacity: 0.8
            }
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: styleData.handlePosition
                height: 4
                color: gameStyle.elementHighlightColor
            }
        }
    }

    property Component textFieldStyle: TextFieldStyle {
        textColor: gameStyle.textFieldTextColor
        placeholderTextColor: gameStyle.textFieldPlaceholderTextColor
        font.pixelSize: gameStyle.textFieldTextPixelSize
        background: GameStyleFace {
            implicitWidth: 8 * control.contentHeight
            implicitHeight: Math.max(25, 1.2 * control.contentHeight)
            faceStyle: gameStyle
            highlighted: control.hovered || control.activeFocus
        }
    }

    property Component scrollViewStyle: ScrollViewStyle {
        transientScrollBars: true
        handle: Item {
            implicitWidth: 7
            implicitHeight: 13
            Rectangle {
                anchors.fill: parent
                anchors.topMargin: 3
                anchors.bottomMargin: 3
                anchors.leftMargin: 2
                anchors.rightMargin: 2
                radius: height / 4
                color: gameStyle.elementBackgroundColor
                border.color: gameStyle.elementHighlightColor
            }
        }
        scrollBarBackground: Item {}
    }

    // The property editor's look: content backgrounds and labels.
    property QtObject itemEditorStyle: QtObject {
        property Component contentBackground: Rectangle {
            color: gameStyle.windowBackgroundColor
            radius: 2
        }
        property Component label: gameStyle.itemEditorLabel
        property alias buttonStyle: gameStyle.buttonStyle
        property alias switchStyle: gameStyle.switchStyle
        property alias sliderStyle: gameStyle.sliderStyle
        property alias textFieldStyle: gameStyle.textFieldStyle
        property alias scrollViewStyle: gameStyle.scrollViewStyle
    }

    property Component itemEditorLabel: Text {
        color: gameStyle.itemEditorLabelTextColor
        font.pixelSize: gameStyle.itemEditorLabelTextPixelSize
    }
}
