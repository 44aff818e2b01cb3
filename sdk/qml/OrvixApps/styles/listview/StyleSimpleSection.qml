import QtQml 2.12
import ".."

// Style of one list section; follows Theme.listSection, or Theme.listSectionCompact with
// compactStyle, until assigned.
ThemeSimpleSection {
    property bool compactStyle: false
    readonly property var __source: compactStyle ? Theme.listSectionCompact : Theme.listSection

    textColor: __source.textColor
    fontSize: __source.fontSize
    fontBold: __source.fontBold
    fontCapitalization: __source.fontCapitalization
    backgroundColor: __source.backgroundColor
    selectedBackgroundColor: __source.selectedBackgroundColor
    showDividers: __source.showDividers
    dividerHeight: __source.dividerHeight
    dividerColor: __source.dividerColor
    indent: __source.indent
    textBottomMargin: __source.textBottomMargin
    textHorizontalAlignment: __source.textHorizontalAlignment
    textVerticalAlignment: __source.textVerticalAlignment
    totalHeight: __source.totalHeight
    enabled: __source.enabled
}
