import QtQuick 2.12
import OrvixApps 1.0
import "socialpictures.js" as Pictures

// A player's picture, round by default, with the flag of the player's country in a corner.
// Only https pictures from the game network service's own address are loaded; without one,
// and while one fails or loads, the placeholder (the icon font's user symbol) shows.
Item {
    id: userImage

    property string source
    property bool editable: false
    property string placeholderImage: IconType.user
    property color placeholderBackgroundColor: "#eee"
    property color editBackgroundColor: "#bbbbbb"
    property real radius: Math.min(width, height) / 2
    property string locale
    property bool flagVisible: locale !== ""
    property var gameNetworkItem: typeof gameNetwork !== "undefined" ? gameNetwork : null
    // What is loaded: the source made absolute on the service's site, if it may be loaded.
    readonly property string pictureSource: Pictures.pictureSource(
                                                source, gameNetworkItem ? gameNetworkItem.hostingUrl : "")
    readonly property bool pictureAllowed: pictureSource !== ""
    readonly property bool pictureShown: picture.status === Image.Ready
    readonly property alias flag: flagImage

    signal editClicked
    signal clicked

    implicitWidth: Theme.dp(48)
    implicitHeight: Theme.dp(48)

    Rectangle {
        id: placeholder
        anchors.fill: parent
        radius: userImage.radius
        color: userImage.placeholderBackgroundColor
        visible: !userImage.pictureShown

        Icon {
            anchors.centerIn: parent
            icon: userImage.placeholderImage
            size: parent.height * 0.55
            color: "#9a9a9a"
        }
    }

    RoundedImage {
        id: picture
        anchors.fill: parent
        radius: userImage.radius
        fillMode: Image.PreserveAspectCrop
        source: userImage.pictureSource
        visible: userImage.pictureShown
        readonly property int status: img.status
    }

    Rectangle {
        id: editOverlay
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: parent.height / 3
        visible: userImage.editable
        color: userImage.editBackgroundColor
        opacity: 0.85

        AppText {
            anchors.centerIn: parent
            text: qsTr("Edit")
            color: "white"
            font.pixelSize: Math.max(8, parent.height * 0.5)
        }
    }

    SocialFlagImage {
        id: flagImage
        width: parent.width * 0.4
        height: width * 0.75
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        locale: userImage.locale
        gameNetworkItem: userImage.gameNetworkItem
        visible: userImage.flagVisible && shown
    }

    MouseArea {
        anchors.fill: parent
        onClicked: {
            if (userImage.editable)
                userImage.editClicked()
            userImage.clicked()
        }
    }
}
