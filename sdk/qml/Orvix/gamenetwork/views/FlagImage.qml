import QtQuick 2.12
import "GameNetworkViewLogic.js" as Logic

// The flag of a locale's country, as the game network serves it; nothing shows without a
// country, for a refused address or while the picture is not loaded.
Item {
    id: flagImage

    property var gameNetworkItem: typeof gameNetwork !== "undefined" ? gameNetwork : null
    property string locale
    readonly property string flagUrl: gameNetworkItem && locale
                                      ? gameNetworkItem.getFlagUrlFromLocale(locale) : ""
    readonly property alias status: image.status

    implicitWidth: 24
    implicitHeight: 18
    visible: image.status === Image.Ready

    Image {
        id: image
        anchors.fill: parent
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        source: Logic.allowedPictureUrl(flagImage.flagUrl,
                                        flagImage.gameNetworkItem ? flagImage.gameNetworkItem.hostingUrl : "")
    }
}
