import QtQml 2.12

// Look of the tab bar of a navigation.
QtObject {
    property color titleColor: Theme.isAndroid ? Theme.navigationBar.itemColor : Theme.tintColor
    property color titleOffColor: Theme.isAndroid ? Qt.lighter(Theme.colors.tintColor, 1.5)
                                                  : Theme.disabledColor
    property color titlePressedColor: titleOffColor
    property color titleDisabledColor: Qt.rgba(titleOffColor.r, titleOffColor.g, titleOffColor.b, 0.25)
    property color backgroundColor: Theme.isAndroid ? Theme.colors.tintColor : "#f8f8f8"
    property color dividerColor: Theme.isIos ? "#b2b2b2" : Theme.colors.dividerColor
    property real height: 50
    property real iconSize: Theme.isAndroid ? 20 : 22
    property real textSize: Theme.isIos ? 10 : 12
    property bool showOnlySelectedLabel: Theme.isAndroid
}
