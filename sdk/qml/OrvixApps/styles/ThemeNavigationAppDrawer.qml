import QtQml 2.12

// Look of the navigation drawer: dark on desktop, like the list rows elsewhere.
QtObject {
    property color desktopBaseColor: Qt.darker(Theme.navigationBar.backgroundColor, 1.15)
    property color desktopBaseTextColor: "#fff"
    property color backgroundColor: Theme.isDesktop ? desktopBaseColor : Theme.listItem.backgroundColor
    property color itemBackgroundColor: Theme.isDesktop ? desktopBaseColor
                                                        : Theme.listItem.backgroundColor
    property color textColor: Theme.isDesktop
                              ? Qt.rgba(desktopBaseTextColor.r, desktopBaseTextColor.g,
                                        desktopBaseTextColor.b, desktopBaseTextColor.a / 2)
                              : Theme.listItem.textColor
    property color selectedTextColor: Theme.isDesktop ? desktopBaseTextColor : textColor
    property color activeTextColor: Theme.isDesktop ? desktopBaseTextColor
                                                    : Theme.listItem.activeTextColor
    property color disabledTextColor: Qt.rgba(textColor.r, textColor.g, textColor.b, 0.25)
    property real rowSpacing: Theme.listItem.spacing
    property real dividerHeight: Theme.isDesktop ? 0 : Theme.listItem.dividerHeight
    property color dividerColor: Theme.listItem.dividerColor
    property color itemSelectedBackgroundColor: Theme.isDesktop ? Qt.darker(desktopBaseColor, 1.10)
                                                                : Theme.listItem.selectedBackgroundColor
    property color itemActiveBackgroundColor: Theme.isDesktop ? Qt.darker(desktopBaseColor, 1.10)
                                                              : itemBackgroundColor
    property real badgeFontSize: Theme.listItem.badgeFontSize
    property color badgeTextColor: Theme.listItem.badgeTextColor
    property color badgeBackgroundColor: Theme.listItem.badgeBackgroundColor
    property real badgeRadius: Theme.listItem.badgeRadius
    property real iconSize: Theme.listItem.iconSize
}
