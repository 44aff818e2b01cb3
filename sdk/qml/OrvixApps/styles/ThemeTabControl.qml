import QtQml 2.12

// Look of the tabs of a tab control.
QtObject {
    property color titleColor: Theme.isAndroid ? Theme.navigationBar.itemColor : Theme.tintColor
    property color titleOffColor: Theme.isAndroid ? Qt.lighter(Theme.colors.tintColor, 1.5)
                                                  : Theme.disabledColor
    property color titlePressedColor: titleOffColor
    property color titleDisabledColor: Qt.rgba(titleOffColor.r, titleOffColor.g, titleOffColor.b, 0.25)
    property color backgroundColor: Theme.isAndroid ? Theme.colors.tintColor : "#f8f8f8"
    property color dividerColor: Theme.isIos ? "#b2b2b2" : Theme.colors.dividerColor
    property real height: Theme.isAndroid ? 48 : 44
    property real iconSize: 16
    property real textSize: Theme.isIos ? 10 : 14
    property bool showIcon: !Theme.isAndroid
    property color subTabTitleColor: Theme.isAndroid ? titleColor : "white"
    property color subTabTitleOffColor: Theme.isAndroid ? titleOffColor : Theme.tintColor
    property color subTabTitlePressedColor: subTabTitleOffColor
    property real subTabTextSize: Theme.isIos ? 12 : textSize
    property int fontCapitalization: Theme.isAndroid ? 1 : 0 // Font.AllUppercase : Font.MixedCase
    property bool fontBold: Theme.isAndroid
    property int textMaximumLineCount: Theme.isAndroid ? 2 : 1
    property color markerColor: titleColor
}
