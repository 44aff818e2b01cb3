import QtQml 2.12
import "../gui/GameStyles.js" as GameStyles

// The property editor's look, taken from the game style (settings.style) unless set.
QtObject {
    property var gameStyle: GameStyles.styleOf(typeof settings !== "undefined" ? settings : null)

    property Component contentBackground: gameStyle.itemEditorStyle.contentBackground
    property color labelColor: gameStyle.itemEditorLabelTextColor
    property int labelPixelSize: gameStyle.itemEditorLabelTextPixelSize
    property color selectedElementColor: "red"
    property color elementColor: "blue"
    property Component buttonStyle: gameStyle.buttonStyle
    property Component switchStyle: gameStyle.switchStyle
    property Component sliderStyle: gameStyle.sliderStyle
    property Component textFieldStyle: gameStyle.textFieldStyle
    property Component scrollViewStyle: gameStyle.scrollViewStyle
}
