import QtQuick 2.12
import QtQuick.Controls 1.4
import "GameStyles.js" as GameStyles

// A button in the game's style (settings.style).
Button {
    style: GameStyles.styleOf(typeof settings !== "undefined" ? settings : null).buttonStyle
}
