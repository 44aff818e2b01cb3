import QtQuick 2.12
import QtQuick.Layouts 1.12

// The pages of the client entries, one per entry, showing the selected one.
StackLayout {
    id: content

    property var manager: null
    property var tracking: null
    property var model: null
    property bool advancedMode: false
    property string webClientUrl: ""
    property string webClientMissingSetting: ""
    readonly property Item currentPage: pages.itemAt(currentIndex)

    currentIndex: manager ? manager.currentIndex : 0

    Repeater {
        id: pages
        model: content.model
        ContentItem {
            objectName: "page_" + model.udid
            manager: content.manager
            tracking: content.tracking
            udid: model.udid
            name: model.name
            isMobileClient: model.isMobileClient
            running: model.running
            advancedMode: content.advancedMode
            webClientUrl: content.webClientUrl
            webClientMissingSetting: content.webClientMissingSetting
        }
    }
}
