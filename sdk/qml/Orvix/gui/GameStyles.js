.pragma library

var __ownStyle = null

// The game style in use: the game settings' style when the game offers settings, else one
// style object of the module's own, made on first use.
function styleOf(gameSettings) {
    if (gameSettings && gameSettings.style)
        return gameSettings.style
    if (!__ownStyle) {
        var component = Qt.createComponent("GameStyle.qml")
        __ownStyle = component.createObject(null)
    }
    return __ownStyle
}
