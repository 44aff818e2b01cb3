import QtQuick 2.12
import OrvixApps 1.0

// Shows an entry's documentation or sources inside the app on phone themes; other themes open
// addresses in the system browser and leave this modal empty.
CatalogueModal {
    id: sourceModal

    property string entryTitle
    property string titleType
    property string url: "about:blank"

    title: entryTitle + " " + titleType

    onClosed: {
        url = "about:blank"
        titleType = ""
    }

    Loader {
        anchors.fill: parent
        active: sourceModal.visible && (Theme.isAndroid || Theme.isIos)
        source: "qrc:/qml/DevApp/WebViewItem.qml"
        onLoaded: item.url = Qt.binding(function () { return sourceModal.url })
    }
}
