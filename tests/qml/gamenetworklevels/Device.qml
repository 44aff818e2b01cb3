import QtQuick 2.12
import Zento 3.0
import OrvixPlugins 1.0

// One device of a level-sharing game as its author writes it: the entity manager, the level
// editor, the game network and the level shop (in test mode) under the ids they find each
// other by. The
// test sets the service's address and the device's name.
Item {
    id: device
    width: 400
    height: 300

    property string hostingUrl
    property string secret
    property int gameId
    property string deviceName

    property alias manager: entityManager
    property alias editor: levelEditor
    property alias network: gameNetwork
    property alias loader: levelLoader
    property alias shop: levelStore

    // The signals of the editor, in order, as "name:argument".
    property var events: []

    EntityManager {
        id: entityManager
        entityContainer: container
        dynamicCreationEntityList: [boxComponent]
    }

    Item {
        id: container
        anchors.fill: parent
    }

    LevelLoader {
        id: levelLoader
        anchors.fill: parent
    }

    ZentoGameNetwork {
        id: gameNetwork
        gameId: device.gameId
        secret: device.secret
        hostingUrl: device.hostingUrl
        autoLogin: false
        errorReportingLevel: 0
    }

    LevelEditor {
        id: levelEditor
        toStoreEntityTypes: ["box"]
        toRemoveEntityTypes: ["box"]

        onLevelPublished: device.note("published", levelId)
        onLevelUnpublished: device.note("unpublished", levelId)
        onLevelDownloadedSuccessfully: device.note("downloaded", levelData.levelId)
        onLevelDownloadedError: device.note("downloadError", levelData.levelId)
        onLevelRated: device.note("rated", levelId)
        onLevelPlayed: device.note("played", levelId)
        onLevelError: device.note("levelError", errorData.code)
        onLoadLevelFinished: device.note("loaded", currentLevelId)
    }

    LevelStore {
        id: levelStore
        testMode: true
        costPerLevel: 2
        currencies: [
            Currency { itemId: "credits" }
        ]
        onLevelBoughtSuccessfully: device.note("bought", levelData.levelId)
    }

    Component {
        id: boxComponent
        EntityBase {
            entityType: "box"
            width: 20
            height: 10
        }
    }

    function note(name, argument) {
        events = events.concat([name + ":" + argument])
    }

    function login() {
        gameNetwork.user.deviceId = deviceName
        gameNetwork.authenticateLocalPlayer()
    }

    function addBox(x, y) {
        entityManager.createEntityFromEntityTypeAndVariationType({entityType: "box", x: x, y: y})
    }

    function boxCount() {
        return entityManager.getEntityArrayByType("box").length
    }

    // A new author level with the given meta data and boxes, saved.
    function makeLevel(meta, boxes) {
        levelEditor.createNewLevel({levelMetaData: meta})
        for (var i = 0; i < boxes.length; ++i)
            addBox(boxes[i][0], boxes[i][1])
        levelEditor.saveCurrentLevel({})
        return levelEditor.currentLevelId
    }

    function authorLevel(levelId) {
        var list = levelEditor.authorGeneratedLevels
        for (var i = 0; i < list.length; ++i) {
            if (list[i].levelId === levelId)
                return list[i]
        }
        return null
    }
}
