import QtQml 2.12
import ".."

// Style of one list row; every value follows Theme.listItem until assigned.
ThemeSimpleRow {
    textColor: Theme.listItem.textColor
    selectedTextColor: Theme.listItem.selectedTextColor
    activeTextColor: Theme.listItem.activeTextColor
    disabledTextColor: Theme.listItem.disabledTextColor
    detailTextColor: Theme.listItem.detailTextColor
    selectedDetailTextColor: Theme.listItem.selectedDetailTextColor
    activeDetailTextColor: Theme.listItem.activeDetailTextColor
    rightTextColor: Theme.listItem.rightTextColor
    spacing: Theme.listItem.spacing
    textVerticalSpacing: Theme.listItem.textVerticalSpacing
    showDivider: Theme.listItem.showDivider
    dividerHeight: Theme.listItem.dividerHeight
    dividerColor: Theme.listItem.dividerColor
    backgroundColor: Theme.listItem.backgroundColor
    selectedBackgroundColor: Theme.listItem.selectedBackgroundColor
    activeBackgroundColor: Theme.listItem.activeBackgroundColor
    showDisclosure: Theme.listItem.showDisclosure
    disclosureColor: Theme.listItem.disclosureColor
    indent: Theme.listItem.indent
    imageSize: Theme.listItem.imageSize
    iconSize: Theme.listItem.iconSize
    fontSizeText: Theme.listItem.fontSizeText
    fontSizeDetailText: Theme.listItem.fontSizeDetailText
    fontSizeRightText: Theme.listItem.fontSizeRightText
    dividerLeftSpacing: Theme.listItem.dividerLeftSpacing
    minimumHeight: Theme.listItem.minimumHeight
    badgeFontSize: Theme.listItem.badgeFontSize
    badgeTextColor: Theme.listItem.badgeTextColor
    badgeBackgroundColor: Theme.listItem.badgeBackgroundColor
    badgeRadius: Theme.listItem.badgeRadius
    mutedOpacity: Theme.listItem.mutedOpacity
}
