import QtQuick 2.12
import Zento 3.0

// The drinks as large touch tiles.
Page {
    id: page
    title: "Choose your drink"

    Flickable {
        anchors.fill: parent
        contentHeight: grid.height + dp(24)

        Grid {
            id: grid
            x: dp(12)
            y: dp(12)
            columns: 2
            spacing: dp(12)

            Repeater {
                model: app.drinks
                delegate: Rectangle {
                    objectName: "drink_" + modelData.id
                    width: (page.width - dp(36)) / 2
                    height: width * 0.9
                    radius: dp(12)
                    color: "#3a2c26"
                    clip: true

                    Image {
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: dp(10)
                        width: parent.width * 0.6
                        height: width
                        source: Qt.resolvedUrl("../../assets/" + modelData.image)
                        sourceSize.width: 200
                    }
                    AppText {
                        anchors.bottom: parent.bottom
                        anchors.bottomMargin: dp(12)
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: modelData.name
                        font.bold: true
                    }
                    RippleMouseArea {
                        anchors.fill: parent
                        fillColor: app.accentColor
                        onClicked: page.navigationStack.push(Qt.resolvedUrl("CustomizePage.qml"),
                                                             { "drink": modelData })
                    }
                }
            }
        }
    }
}
