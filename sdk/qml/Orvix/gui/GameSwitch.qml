import QtQuick 2.12
import QtQuick.Controls 1.4
import "GameStyles.js" as GameStyles

// A switch in the game's style (settings.style).
Switch {
    style: GameStyles.styleOf(typeof settings !== "undefined" ? settings : null).switchStyle
}
