import QtQuick 2.12
import OrvixApps 1.0

// Colours, fonts and switches shared by the game network screens. A GameNetworkView hands its
// own to its screens; a screen used alone has these defaults.
QtObject {
    property color tintColor: "#f05352"
    property color tintLightColor: Qt.lighter(tintColor, 1.5)
    property color tintFriendPlayerHighlightColor: Qt.lighter(tintLightColor, 1.15)
    property color bodyColor: "#484848"
    property color bodyLightColor: "#9a9a9a"
    property color separatorColor: "#f4f4f4"
    property bool higlightFriendPlayersWithColorEnabled: true
    property bool countryCodeEnabled: true
    property bool deleteAccountEnabled: true
    property string headerFontName: headerFont.status === FontLoader.Ready ? headerFont.name : ""
    property string bodyFontName: bodyFont.status === FontLoader.Ready ? bodyFont.name : ""
    property string iconFontName: Theme.iconFont.name ? Theme.iconFont.name : "FontAwesome"

    property url headerFontSource: Qt.resolvedUrl("fonts/Dosis-Regular.woff")
    property url bodyFontSource: Qt.resolvedUrl("fonts/Lato-Light.ttf")

    property FontLoader headerFont: FontLoader { source: headerFontSource }
    property FontLoader bodyFont: FontLoader { source: bodyFontSource }
}
