import QtQuick 2.12
import Zento 3.0

// List rows with items of their own on the left and right: switches for settings, a check
// box and icons. The summary below follows the rows' state.
App {
    id: app
    objectName: "applistitem-advanced"

    NavigationStack {
        Page {
            title: "Advanced AppListItem"

            AppFlickable {
                anchors.fill: parent
                contentHeight: rows.height

                Column {
                    id: rows
                    width: parent.width

                    AppListItem {
                        text: "Wi-Fi"
                        showDisclosure: false
                        leftItem: Icon { icon: IconType.wifi; width: dp(26); anchors.verticalCenter: parent.verticalCenter }
                        rightItem: AppSwitch { id: wifi; checked: true; anchors.verticalCenter: parent.verticalCenter }
                        onSelected: wifi.toggle()
                    }
                    AppListItem {
                        text: "Flight mode"
                        showDisclosure: false
                        leftItem: Icon { icon: IconType.plane; width: dp(26); anchors.verticalCenter: parent.verticalCenter }
                        rightItem: AppSwitch { id: flight; anchors.verticalCenter: parent.verticalCenter }
                        onSelected: flight.toggle()
                    }
                    AppListItem {
                        text: "Send usage data"
                        detailText: "Helps us improve the app"
                        showDisclosure: false
                        leftItem: AppCheckBox { id: usage; anchors.verticalCenter: parent.verticalCenter }
                        onSelected: usage.checked = !usage.checked
                    }
                    AppText {
                        padding: dp(16)
                        text: "Wi-Fi " + (wifi.checked ? "on" : "off") + ", flight mode "
                              + (flight.checked ? "on" : "off") + ", usage data "
                              + (usage.checked ? "sent" : "not sent")
                    }
                }
            }
        }
    }
}
