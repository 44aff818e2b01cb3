import QtQuick 2.12
import Zento 3.0

// Icons from the theme's icon font, named with IconType, in any size and colour.
App {
    id: app
    objectName: "icon-basic"

    NavigationStack {
        Page {
            title: "Icon"

            Grid {
                anchors.centerIn: parent
                columns: 4
                spacing: dp(24)

                Repeater {
                    model: [IconType.heart, IconType.star, IconType.home, IconType.user,
                        IconType.cog, IconType.bell, IconType.camera, IconType.music,
                        IconType.globe, IconType.rocket, IconType.leaf, IconType.bolt]
                    Icon {
                        icon: modelData
                        size: dp(20 + (index % 4) * 8)
                        color: Qt.hsla(index / 12, 0.7, 0.45, 1)
                    }
                }
            }
        }
    }
}
