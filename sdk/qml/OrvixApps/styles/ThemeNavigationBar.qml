import QtQml 2.12

// Look of the navigation bar.
QtObject {
    readonly property bool __portrait: Theme.isPortrait

    property color backgroundColor: Theme.isIos ? "#f8f8f8"
                                  : Theme.isWinPhone ? Theme.backgroundColor : Theme.tintColor
    property url backgroundImageSource
    property int backgroundImageFillMode: 2 // Image.Tile
    property color titleColor: Theme.isIos ? "#000" : Theme.isAndroid ? "#fff" : "#f8f8f8"
    property color dividerColor: Theme.isIos ? "#b2b2b2"
                               : Theme.isAndroid || Theme.isWinPhone ? Theme.colors.dividerColor
                               : backgroundColor
    property color itemColor: Theme.isIos ? Theme.tintColor : titleColor
    property string titleTextFont: Theme.normalFont.name
    property real titleTextSize: Theme.isAndroid ? (__portrait ? 20 : 14) : Theme.isWinPhone ? 32 : 17
    property bool titleTextBold: true
    property bool titleAlignLeft: Theme.isAndroid
    property bool titleAlignBottom: Theme.isAndroid
    property real titleLeftMargin: Theme.isAndroid ? 18 : 0
    property real titleBottomMargin: Theme.isAndroid ? (__portrait ? 16 : 15) : 10
    property real height: Theme.isAndroid ? (__portrait ? 56 : 48) : Theme.isWinPhone ? 58 : 44
    property real defaultBarItemPadding: Theme.isAndroid ? 16 : 15
    property real defaultIconSize: Theme.isAndroid ? 20 : 16
    property real androidIconSize: 26
    property real shadowHeight: Theme.isAndroid ? 5 : 0
}
