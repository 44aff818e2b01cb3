import QtQuick 2.12
import Orvix 2.0
import OrvixApps 1.0

// Asks the user to update when a version code higher than the installed one is known for the
// running platform; accepting opens the platform's update address.
Item {
    id: dialog

    property int latestVersionCodeIOS: 0
    property int latestVersionCodeAndroid: 0
    property int latestVersionCodeMac: 0
    property int latestVersionCodeWindows: 0
    property int latestVersionCodeLinux: 0
    property int latestVersionCodeQNX: 0
    property int latestVersionCodeEmbeddedLinux: 0
    property string updateUrlIOS
    property string updateUrlAndroid
    property string updateUrlMac
    property string updateUrlWindows
    property string updateUrlLinux
    property string updateUrlQNX
    property string updateUrlEmbeddedLinux
    readonly property int latestVersionCode: __pick("latestVersionCode", 0)
    readonly property string updateUrl: __pick("updateUrl", "")
    property string dialogTitle: qsTr("Update Available")
    property string dialogText: qsTr("A new version is out! Update now?")

    function __pick(prefix, fallback) {
        var names = {}
        names[System.IOS] = "IOS"
        names[System.Android] = "Android"
        names[System.Mac] = "Mac"
        names[System.Windows] = "Windows"
        names[System.Linux] = "Linux"
        names[System.QNX] = "QNX"
        names[System.EmbeddedLinux] = "EmbeddedLinux"
        var suffix = names[system.platform]
        return suffix ? dialog[prefix + suffix] : fallback
    }

    Component.onCompleted: {
        if (updateUrl === "" || latestVersionCode <= 0)
            return
        console.log("Check version for " + system.appIdentifier + ": " + latestVersionCode
                    + ", currently installed: " + system.appVersionCode)
        if (latestVersionCode > system.appVersionCode) {
            var url = updateUrl
            NativeDialog.confirm(dialogTitle, dialogText, function (accepted) {
                if (accepted)
                    nativeUtils.openUrl(url)
            }, true)
        }
    }
}
