import QtQuick 2.12
import Zento 3.0

// A speaker with picture, name and company.
SimpleRow {
    property var speaker: ({})
    objectName: "speaker_" + speaker.id
    text: speaker.name || ""
    detailText: speaker.company || ""
    imageSource: speaker.avatar ? Qt.resolvedUrl("../../assets/" + speaker.avatar) : ""
    autoSizeImage: false
    imageMaxSize: dp(44)
}
