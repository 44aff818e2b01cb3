import QtQuick 2.12
import Zento 3.0

// Strength, milk and size of the chosen drink, then "Brew".
Page {
    id: page
    property var drink
    title: drink.name

    Column {
        anchors.fill: parent
        anchors.margins: dp(20)
        spacing: dp(14)

        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: dp(140)
            height: width
            source: Qt.resolvedUrl("../../assets/" + page.drink.image)
            sourceSize.width: 200
        }

        Setting {
            id: strength
            objectName: "strengthSetting"
            label: "Strength"
            from: 0; to: 5; stepSize: 1
            value: page.drink.strength
            valueText: value === 0 ? "none" : "●".repeat(value)
            enabled: page.drink.strength > 0
        }
        Setting {
            id: milk
            label: "Milk"
            from: 0; to: 100; stepSize: 10
            value: page.drink.milk
            valueText: value + " %"
        }
        Setting {
            id: size
            label: "Cup size"
            from: 40; to: 300; stepSize: 10
            value: page.drink.size
            valueText: value + " ml"
        }

        Rectangle {
            objectName: "brewButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width * 0.7
            height: dp(64)
            radius: height / 2
            color: app.accentColor
            clip: true

            AppText {
                anchors.centerIn: parent
                text: "Brew"
                color: app.panelColor
                font.pixelSize: sp(22)
                font.bold: true
            }
            RippleMouseArea {
                anchors.fill: parent
                circularBackground: false
                onClicked: page.navigationStack.push(Qt.resolvedUrl("BrewPage.qml"), {
                    "drink": page.drink, "strength": strength.value, "milk": milk.value,
                    "size": size.value })
            }
        }
    }
}
