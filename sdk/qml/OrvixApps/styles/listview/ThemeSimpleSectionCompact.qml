import QtQml 2.12
import ".."

// Look of compact list sections (Theme.listSectionCompact).
ThemeSimpleSection {
    textColor: Theme.isIos ? Theme.textColor : Theme.secondaryTextColor
    fontSize: Theme.isIos ? 15 : 13
    fontBold: Theme.isIos
    fontCapitalization: 0 // Font.MixedCase
    backgroundColor: Theme.secondaryBackgroundColor
    showDividers: false
    textBottomMargin: 0
    textVerticalAlignment: 128 // Text.AlignVCenter
    totalHeight: Theme.isIos ? 28 : 37
}
