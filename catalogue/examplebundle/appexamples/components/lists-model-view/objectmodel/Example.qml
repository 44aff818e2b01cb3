import QtQuick 2.12
import QtQml.Models 2.12
import Zento 3.0

// An ObjectModel holds the items themselves: three different pages in a horizontal ListView
// that snaps, with a PageControl showing the current one.
App {
    ObjectModel {
        id: pageModel
        Rectangle { width: view.width; height: view.height; color: "#e3f2fd"
            AppText { anchors.centerIn: parent; text: "A plain page" } }
        Rectangle { width: view.width; height: view.height; color: "#fce4ec"
            AppButton { anchors.centerIn: parent; text: "A button page" } }
        Rectangle { width: view.width; height: view.height; color: "#e8f5e9"
            Icon { anchors.centerIn: parent; icon: IconType.star; size: dp(64) } }
    }

    NavigationStack {
        Page {
            title: "ObjectModel"

            ListView {
                id: view
                anchors.fill: parent
                model: pageModel
                orientation: ListView.Horizontal
                snapMode: ListView.SnapOneItem
                highlightRangeMode: ListView.StrictlyEnforceRange
            }
            PageControl {
                anchors.bottom: parent.bottom
                anchors.bottomMargin: dp(16)
                anchors.horizontalCenter: parent.horizontalCenter
                pages: pageModel.count
                currentPage: view.currentIndex
                onPageSelected: view.currentIndex = index
            }
        }
    }
}
