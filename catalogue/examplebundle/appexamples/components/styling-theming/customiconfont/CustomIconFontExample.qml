import QtQuick 2.12
import Zento 3.0

// An icon font of the app's own: the theme's icon font loads the app's font file, set in
// initTheme. Icons then name the glyphs of that font (here by their ligature names).
App {
    id: app
    objectName: "customiconfont-basic"

    // Any icon font file the app ships: here the material icons the SDK carries.
    readonly property url iconFontFile: Theme.androidIconFont.source

    onInitTheme: Theme.iconFont.source = iconFontFile

    readonly property var glyphs: ["favorite", "home", "star", "settings", "face", "alarm"]
    property int likes: 0

    NavigationStack {
        Page {
            title: "Custom Icon Font"

            Column {
                anchors.centerIn: parent
                spacing: dp(20)

                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: dp(16)
                    Repeater {
                        model: app.glyphs
                        Icon { icon: modelData; size: dp(32); color: Theme.tintColor }
                    }
                }
                IconButton {
                    anchors.horizontalCenter: parent.horizontalCenter
                    icon: "thumb_up"
                    size: dp(40)
                    onClicked: app.likes++
                }
                AppText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Font: " + Theme.iconFont.name + ", likes: " + app.likes
                }
            }
        }
    }
}
