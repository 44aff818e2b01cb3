import QtQml 2.12

// Look of dialogs.
QtObject {
    property color overlayColor: "#60000000"
    property color backgroundColor: Theme.colors.backgroundColor
    property color titleColor: Theme.textColor
    property bool titleBold: Theme.isIos
    property real titleTextSize: 18
    property bool titleDividerVisible: false
    property color dividerColor: Theme.dividerColor
    property real dividerHeight: Theme.isIos ? 1 : 0
    property color buttonTextColor: Theme.tintColor
    property color buttonTextColorDisabled: dividerColor
    property real buttonTextSize: Theme.isIos ? 22 : 19
    property bool buttonTextBold: false
    property bool buttonTextUpperCase: Theme.isAndroid
    property real radius: Theme.isIos ? 6 : 3
    property real defaultContentPadding: 20
}
