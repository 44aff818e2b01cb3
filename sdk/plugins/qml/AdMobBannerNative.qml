import QtQuick 2.12
import Zento 3.0

// An AdMob banner shown by a native view with one binding per mobile platform. Where no
// binding applies, the view only warns and the banner shows nothing.
NativeView {
    id: banner

    enum BannerType { None, Standard, Medium, Large, LeaderBoard, Smart }

    property string adUnitId
    property int banner: AdMobBannerNative.Smart
    property var testDeviceIds: []
    property bool designedForFamilies: false
    property bool childDirectedTreatment: false
    // Asks for the user's tracking permission before loading, where the platform requires it.
    property bool requestAdTrackingAuthorization: false

    signal adReceived
    signal adFailedToReceive(string message)
    signal adOpened
    signal adClosed
    signal adClicked
    signal adImpression

    width: parent ? parent.width : 0
    height: Theme.dp(48)

    // Loads the native ad classes where the platform needs them.
    AdMobNativeHelper {
        id: nativeHelper
    }
}
