import QtQuick 2.12

// One achievement the game declares in the game network's `achievements`: what it is, how
// many steps unlock it, and the player's progress as the game network keeps it.
QtObject {
    property string key
    property int target: 1
    property int points: 5
    property bool hidden: false
    property var localData
    property string name
    property string description
    property string descriptionAfterUnlocking
    property url iconSource
    property url iconSourceVariant
    property var data
    property bool registerOnFacebook: true

    property int counter: 0
    readonly property bool unlocked: counter >= target
    readonly property real percent: target > 0 ? counter / target : 0
    property var awardedAt
    property var updatedAt
    property var createdAt
    property string icon
    property int pictureId: 0

    // The achievement's definition as the service stores it.
    function generateServerRequestObject() {
        return {key: key, target: target, points: points, name: name, description: description,
            icon: icon, data: data, registered_on_facebook: registerOnFacebook}
    }
}
