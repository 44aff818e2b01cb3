import QtQml 2.12
import ".."

// Look of list rows (Theme.listItem).
QtObject {
    property color textColor: Theme.textColor
    property color selectedTextColor: textColor
    property color activeTextColor: Theme.tintColor
    property color disabledTextColor: Qt.rgba(textColor.r, textColor.g, textColor.b, 0.25)
    property color detailTextColor: Theme.secondaryTextColor
    property color selectedDetailTextColor: detailTextColor
    property color activeDetailTextColor: detailTextColor
    property color rightTextColor: Qt.darker(Theme.disclosureColor, 1.3)
    property real spacing: Theme.isIos ? 11 : 12
    property real textVerticalSpacing: 4
    property bool showDivider: true
    property real dividerHeight: Theme.isWinPhone ? 0 : 1
    property color dividerColor: Theme.dividerColor
    property color backgroundColor: "white"
    property color selectedBackgroundColor: Theme.selectedBackgroundColor
    property color activeBackgroundColor: backgroundColor
    property bool showDisclosure: Theme.isIos
    property color disclosureColor: Theme.disclosureColor
    property real indent: Theme.navigationBar.defaultBarItemPadding
    property real imageSize: 22
    property real iconSize: Theme.defaultIconSize
    property real fontSizeText: 16
    property real fontSizeDetailText: 15
    property real fontSizeRightText: fontSizeText
    property real dividerLeftSpacing: Theme.isIos ? 15 : 0
    property real minimumHeight: Theme.isIos ? 42 : 48
    property real badgeFontSize: 15
    property color badgeTextColor: "white"
    property color badgeBackgroundColor: Theme.tintColor
    property real badgeRadius: -1 // fully rounded
    property real mutedOpacity: 0.38
}
