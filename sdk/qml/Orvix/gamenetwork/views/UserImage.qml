import QtQuick 2.12
import OrvixApps 1.0
import "GameNetworkViewLogic.js" as Logic

// A player's picture with a placeholder (the icon font's user symbol), an optional flag of
// his country in the corner and, when editable, an "Edit" overlay. Remote pictures load only
// from the game network's own address (see GameNetworkViewLogic.allowedPictureUrl); a picture
// that is refused or fails to load shows the placeholder.
Item {
    id: userImage

    property var gameNetworkItem: typeof gameNetwork !== "undefined" ? gameNetwork : null
    property string source
    property bool editable: false
    property string placeholderImage: IconType.user
    property color placeholderBackgroundColor: "#eee"
    property color editBackgroundColor: "#bbbbbb"
    property real radius: 0
    property string locale
    property alias flagImage: flag
    property string iconFontName: Theme.iconFont.name

    readonly property string loadedSource: Logic.allowedPictureUrl(
        source, gameNetworkItem ? gameNetworkItem.hostingUrl : "")
    readonly property bool pictureShown: picture.status === Image.Ready

    signal editClicked

    implicitWidth: 48
    implicitHeight: 48

    Rectangle {
        id: frame
        anchors.fill: parent
        radius: userImage.radius
        color: userImage.placeholderBackgroundColor
        clip: true

        Text {
            id: placeholder
            objectName: "userImagePlaceholder"
            anchors.centerIn: parent
            visible: !userImage.pictureShown
            text: userImage.placeholderImage
            textFormat: Text.PlainText
            font.family: userImage.iconFontName
            font.pixelSize: Math.max(1, Math.min(parent.width, parent.height) * 0.6)
            color: "#bbbbbb"
        }

        Image {
            id: picture
            objectName: "userImagePicture"
            anchors.fill: parent
            source: userImage.loadedSource
            visible: status === Image.Ready
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            cache: true
            sourceSize.width: Math.max(1, width * 2)
            sourceSize.height: Math.max(1, height * 2)
        }

        Rectangle {
            id: editOverlay
            visible: userImage.editable
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: parent.height * 0.3
            color: userImage.editBackgroundColor
            opacity: 0.9

            Text {
                anchors.centerIn: parent
                text: qsTr("Edit")
                color: "white"
                font.pixelSize: Math.max(1, parent.height * 0.6)
            }
        }
    }

    FlagImage {
        id: flag
        gameNetworkItem: userImage.gameNetworkItem
        locale: userImage.locale
        width: parent.width * 0.4
        height: width * 0.75
        anchors { right: parent.right; bottom: parent.bottom }
    }

    MouseArea {
        anchors.fill: parent
        enabled: userImage.editable
        onClicked: userImage.editClicked()
    }
}
