import QtQuick 2.12
import QtLocation 5.12
import QtPositioning 5.12
import Zento 3.0

// The map with the page's pin; the bar on top says whether a page is connected and where the
// page can reach the app.
Page {
    id: page
    title: "Rivermont Map"

    Rectangle {
        id: bar
        width: parent.width
        height: barColumn.height + dp(16)
        color: app.pageSocket ? "#e8f5e9" : "#fff8e1"
        z: 2

        Column {
            id: barColumn
            x: dp(12)
            y: dp(8)
            width: parent.width - dp(24) - openButton.width
            spacing: dp(2)

            AppText {
                objectName: "pageStatus"
                textFormat: Text.PlainText
                width: parent.width
                elide: Text.ElideRight
                font.bold: true
                text: app.pageSocket ? (app.pageTitle ? "Connected: " + app.pageTitle
                                                      : "A page is connecting…")
                                     : "No page connected"
            }
            AppText {
                objectName: "pageAddress"
                width: parent.width
                elide: Text.ElideMiddle
                font.pixelSize: sp(12)
                color: Theme.secondaryTextColor
                text: server.url.toString()
            }
        }

        AppButton {
            id: openButton
            objectName: "openPageButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: "Open page"
            flat: true
            onClicked: app.openHostPage()
        }
    }

    TownMap {
        id: map
        objectName: "exchangeMap"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        TapHandler {
            onTapped: app.mapTapped(map.toCoordinate(eventPoint.position))
        }

        MapQuickItem {
            visible: !!app.pagePin
            coordinate: app.pagePin ? QtPositioning.coordinate(app.pagePin.lat, app.pagePin.lon)
                                    : QtPositioning.coordinate()
            anchorPoint.x: pin.width / 2
            anchorPoint.y: pin.height
            z: 3
            sourceItem: Column {
                id: pin
                objectName: "pagePin"
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: pinLabel.width + dp(12)
                    height: pinLabel.height + dp(6)
                    radius: dp(4)
                    color: "#37474f"
                    AppText {
                        id: pinLabel
                        objectName: "pagePinName"
                        textFormat: Text.PlainText
                        anchors.centerIn: parent
                        color: "white"
                        font.pixelSize: sp(13)
                        text: app.pagePin ? app.pagePin.name : ""
                    }
                }
                Icon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    icon: IconType.mapmarker
                    size: dp(34)
                    color: "#6a1b9a"
                }
            }
        }
    }

    AppText {
        objectName: "lastMessage"
        textFormat: Text.PlainText
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottomMargin: dp(12)
        // At most the page's width, wrapped: a long message stays whole.
        width: Math.min(implicitWidth, parent.width - dp(24))
        wrapMode: Text.Wrap
        padding: dp(8)
        z: 2
        text: app.messages.length > 0 ? (app.messages[0].fromPage ? "Page: " : "App: ")
                                        + app.messages[0].text
                                      : "Tap the map to send the spot to the page"
        Rectangle {
            anchors.fill: parent
            z: -1
            radius: dp(6)
            color: "#ccffffff"
        }
    }
}
