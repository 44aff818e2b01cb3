import QtQuick 2.12
import "socialpictures.js" as Pictures

// The flag of a country locale ("de_AT" or "AT"), from the game network service's flag folder;
// nothing shows for an unknown locale or a flag that cannot be loaded.
Item {
    id: flagImage

    property string locale
    property var gameNetworkItem: typeof gameNetwork !== "undefined" ? gameNetwork : null
    readonly property string flagSource: gameNetworkItem && locale
                                         ? gameNetworkItem.getFlagUrlFromLocale(locale) : ""
    readonly property bool shown: image.status === Image.Ready

    implicitWidth: 24
    implicitHeight: 18

    Image {
        id: image
        anchors.fill: parent
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        source: Pictures.pictureSource(flagImage.flagSource,
                                       flagImage.gameNetworkItem ? flagImage.gameNetworkItem.hostingUrl : "")
        visible: flagImage.shown
    }
}
