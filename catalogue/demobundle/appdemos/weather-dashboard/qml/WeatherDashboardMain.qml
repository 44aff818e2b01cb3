import QtQuick 2.12
import Zento 3.0
import "Conditions.js" as Conditions

// A weather dashboard for an embedded screen: the cities take turns every few seconds (or at
// a tap on the arrows); the sky's colours fade into the new weather, the icon turns and
// the numbers slide in.
App {
    id: app
    objectName: "weather-dashboard"

    readonly property var cities: {
        var text = fileUtils.readFile(Qt.resolvedUrl("../assets/weather.json"))
        return text ? JSON.parse(text) : []
    }
    property int current: 0
    readonly property var city: cities[current] || ({ "forecast": [] })
    readonly property var look: Conditions.of(city.condition)

    function show(index) {
        current = (index + cities.length) % cities.length
        slideIn.restart()
        rotation.restart()
        cycle.restart()
    }

    Timer {
        id: cycle
        interval: 6000
        repeat: true
        running: true
        onTriggered: app.show(app.current + 1)
    }

    Rectangle {
        id: sky
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: top.color }
            GradientStop { position: 1; color: bottom.color }
        }
        // Colour holders, so that each colour fades on its own.
        QtObject {
            id: top
            property color color: app.look.top
            Behavior on color { ColorAnimation { duration: 800 } }
        }
        QtObject {
            id: bottom
            property color color: app.look.bottom
            Behavior on color { ColorAnimation { duration: 800 } }
        }
    }

    Image {
        anchors.bottom: parent.bottom
        width: parent.width
        height: width / 2
        source: Qt.resolvedUrl("../assets/skyline.png")
        opacity: 0.35
    }

    Column {
        id: main
        anchors.horizontalCenter: parent.horizontalCenter
        y: dp(40)
        width: parent.width - dp(40)
        spacing: dp(10)

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: dp(12)

            IconButton {
                objectName: "previousCity"
                icon: IconType.chevronleft
                color: "white"
                onClicked: app.show(app.current - 1)
            }
            AppText {
                objectName: "cityName"
                anchors.verticalCenter: parent.verticalCenter
                width: dp(180)
                horizontalAlignment: Text.AlignHCenter
                text: app.city.city || ""
                color: "white"
                font.pixelSize: sp(30)
                font.bold: true
            }
            IconButton {
                objectName: "nextCity"
                icon: IconType.chevronright
                color: "white"
                onClicked: app.show(app.current + 1)
            }
        }

        Icon {
            id: conditionIcon
            anchors.horizontalCenter: parent.horizontalCenter
            icon: IconType[app.look.icon]
            size: dp(110)
            color: "white"
            PropertyAnimation on rotation {
                id: rotation
                from: -25
                to: 0
                duration: 700
                easing.type: Easing.OutBack
            }
        }

        Item {
            id: temperatureBox
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width
            height: temperature.height
            clip: true

            property real slide: 0

            AppText {
                id: temperature
                objectName: "temperature"
                x: (parent.width - width) / 2 + parent.slide
                text: app.city.temperature + "°"
                color: "white"
                font.pixelSize: sp(84)
                font.weight: Font.Light
            }
            PropertyAnimation {
                id: slideIn
                target: temperatureBox
                property: "slide"
                from: dp(120)
                to: 0
                duration: 500
                easing.type: Easing.OutCubic
            }
        }

        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: app.look.label + "  ·  " + app.city.humidity + " % humidity  ·  " + app.city.wind + " km/h"
            color: "white"
        }
    }

    // The next days as cards along the bottom.
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: dp(40)
        spacing: dp(10)

        Repeater {
            model: app.city.forecast
            delegate: Rectangle {
                objectName: "forecastCard_" + index
                width: (app.width - dp(70)) / 4
                height: dp(130)
                radius: dp(12)
                // Dark glass: the white text stands out on every sky, the palest too.
                color: Qt.rgba(0, 0, 0, 0.45)

                Column {
                    anchors.centerIn: parent
                    spacing: dp(6)
                    AppText {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: modelData.day
                        color: "white"
                        font.bold: true
                    }
                    Icon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        icon: IconType[Conditions.of(modelData.condition).icon]
                        size: dp(28)
                        color: "white"
                    }
                    AppText {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: modelData.high + "° / " + modelData.low + "°"
                        color: "white"
                        font.pixelSize: sp(13)
                    }
                }
            }
        }
    }

    // A progress line until the next city.
    Rectangle {
        anchors.bottom: parent.bottom
        height: dp(4)
        color: "white"
        opacity: 0.7
        NumberAnimation on width {
            id: progressLine
            from: 0
            to: app.width
            duration: cycle.interval
            loops: Animation.Infinite
        }
    }
    Connections {
        target: app
        function onCurrentChanged() { progressLine.restart() }
    }
}
