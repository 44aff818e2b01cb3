import QtQuick 2.12
import QtQuick.Controls 1.4
import "GameStyles.js" as GameStyles

// A slider in the game's style (settings.style).
Slider {
    style: GameStyles.styleOf(typeof settings !== "undefined" ? settings : null).sliderStyle
}
