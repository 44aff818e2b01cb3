import QtQuick 2.12
import Zento 3.0

// The cup filling up while the machine brews; then the drink is ready.
Page {
    id: page
    property var drink
    property int strength
    property int milk
    property int size
    readonly property bool ready: progress.value >= 1

    title: ready ? "Enjoy!" : "Brewing…"
    backNavigationEnabled: ready

    Column {
        anchors.centerIn: parent
        spacing: dp(20)

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: dp(160)
            height: dp(200)

            // The cup's content rises with the progress.
            Rectangle {
                anchors.bottom: cup.bottom
                anchors.bottomMargin: dp(4)
                anchors.horizontalCenter: cup.horizontalCenter
                width: cup.width - dp(8)
                height: (cup.height - dp(8)) * progress.value
                radius: dp(8)
                color: page.strength === 0 ? "#81d4fa" : Qt.darker("#a1887f", 1 + page.strength * 0.3)
            }
            Rectangle {
                id: cup
                anchors.bottom: parent.bottom
                anchors.horizontalCenter: parent.horizontalCenter
                width: dp(120)
                height: dp(140)
                radius: dp(12)
                color: "transparent"
                border.color: "#f5ebe0"
                border.width: dp(4)
            }
        }

        AppText {
            objectName: "brewStatus"
            anchors.horizontalCenter: parent.horizontalCenter
            font.pixelSize: sp(20)
            text: page.ready ? "Your " + page.drink.name + " is ready"
                             : "Brewing " + page.drink.name + " … " + Math.round(progress.value * 100) + " %"
        }

        IconButton {
            objectName: "doneButton"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: page.ready
            icon: IconType.check
            size: dp(36)
            color: app.accentColor
            onClicked: page.navigationStack.popAllExceptFirst()
        }
    }

    QtObject {
        id: progress
        property real value: 0
    }

    NumberAnimation {
        target: progress
        property: "value"
        from: 0
        to: 1
        duration: page.drink.seconds * 1000
        running: true
        onFinished: app.brewed(page.drink, page.strength, page.milk, page.size)
    }
}
