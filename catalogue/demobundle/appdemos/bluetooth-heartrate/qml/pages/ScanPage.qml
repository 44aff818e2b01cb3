import QtQuick 2.12
import Zento 3.0

// The sensors found nearby, with their signal strength; a tap chooses one.
ListPage {
    id: page
    title: "Heart Rate Sensors"

    property var manager
    property var devices: []

    signal searchRequested
    signal deviceChosen(var device)

    rightBarItem: TextButtonBarItem {
        text: page.manager && page.manager.discoveryRunning ? "Stop" : "Search"
        onClicked: page.manager.discoveryRunning ? (page.manager.discoveryRunning = false) : page.searchRequested()
    }

    model: devices
    delegate: AppListItem {
        text: modelData.name || "Unnamed sensor"
        detailText: modelData.address
        rightText: modelData.rssi !== undefined ? modelData.rssi + " dBm" : ""
        leftItem: Icon { icon: IconType.heartbeat; color: "#e53935"; anchors.verticalCenter: parent.verticalCenter }
        onSelected: page.deviceChosen(modelData)
    }

    emptyView: Item {
        anchors.fill: parent
        Column {
            anchors.centerIn: parent
            width: parent.width - dp(40)
            spacing: dp(12)
            AppImage { anchors.horizontalCenter: parent.horizontalCenter; width: dp(96); height: width; source: "../../assets/heart.png" }
            AppText {
                objectName: "scanHint"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: page.manager && page.manager.discoveryRunning
                      ? "Searching for heart rate sensors…"
                      : "Put on your heart rate sensor and tap Search."
            }
        }
    }
}
