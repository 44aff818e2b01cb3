import QtQml 2.12
import ".."

// Look of list sections (Theme.listSection).
QtObject {
    property color textColor: Theme.isIos ? Theme.secondaryTextColor : Theme.tintColor
    property real fontSize: 13
    property bool fontBold: !Theme.isIos
    property int fontCapitalization: Theme.isIos ? 1 : 0 // Font.AllUppercase : Font.MixedCase
    property color backgroundColor: Theme.isIos ? Theme.secondaryBackgroundColor
                                                : Theme.backgroundColor
    property color selectedBackgroundColor: Theme.dividerColor
    property bool showDividers: Theme.isIos
    property real dividerHeight: Theme.listItem.dividerHeight
    property color dividerColor: Theme.listItem.dividerColor
    property real indent: Theme.listItem.indent
    property real textBottomMargin: Theme.isIos ? 6 : 2
    property int textHorizontalAlignment: 1 // Text.AlignLeft
    property int textVerticalAlignment: 64 // Text.AlignBottom
    property real totalHeight: Theme.isIos ? 56 : 37
    property bool enabled: false
}
