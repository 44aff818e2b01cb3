pragma Singleton
import QtQuick 2.12

// The look of the server's window.
QtObject {
    readonly property color backgroundColor: "#424242"
    readonly property color secondBackgroundColor: "#303030"
    readonly property color textColor: "#fff"
    readonly property color tintColor: "#01a9e2"
    readonly property color greenColor: "#92bd6c"
    readonly property color redColor: "#e53935"
    readonly property color secondaryButtonColor: "#333"
    readonly property color navigationBackgroundColor: "#3a3a3a"
    readonly property color notRunningColor: "#666"

    readonly property int tabWidth: 120
    readonly property int tabHeight: 80
    readonly property int tabTitleSize: 12
    readonly property int tabTitlePadding: 10
    readonly property int tabColumnSpacing: 10
    readonly property int tabTopPadding: 20
    readonly property real tabInactiveOpacity: 0.5
    readonly property int tabIconSize: 20

    readonly property int toolBarHeight: 60
    readonly property int toolBarPadding: 0
    readonly property int toolBarShadowHeight: 10
    readonly property int toolBarButtonSpacing: 0
    readonly property int toolBarButtonWidth: 70
    readonly property int toolBarLabelSpacing: 7
    readonly property int toolBarLabelSize: 9
    readonly property int toolBarIconSize: 14

    readonly property int logTextSize: 12
    readonly property int footerHeight: 60
    readonly property int maxLogLength: 50000
}
