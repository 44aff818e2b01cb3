import QtQuick 2.12
import OrvixApps 1.0

// A list row driven by its model element: text, detail text, an icon or image, a badge and the
// disclosure arrow.
Item {
    id: row

    property var item: typeof modelData !== "undefined" && modelData !== null
                       && typeof modelData === "object" ? modelData : null
    property string text: __field("text", "")
    property string detailText: __field("detailText", "")
    property string iconSource: __field("icon", "")
    property string imageSource: __field("image", "")
    property bool active: !!__field("active", false)
    property var badgeValue: __field("badgeValue", "")
    property StyleSimpleRow style: StyleSimpleRow {}
    property bool showDisclosure: style.showDisclosure
    property color badgeColor: style.badgeBackgroundColor
    property bool alignTextWithTitle: Theme.navigationBar.titleAlignLeft
    property bool autoSizeImage: true
    property real imageMaxSize: width / 3
    property alias image: imageItem
    property alias icon: iconItem
    property alias textItem: textLabel
    property alias detailTextItem: detailLabel
    property alias mouseArea: area

    signal selected(int index)

    readonly property int __index: typeof index !== "undefined" ? index : 0
    readonly property real __indent: Theme.dp(style.indent)
    readonly property real __spacing: Theme.dp(style.spacing)
    readonly property real __rowSpacing: Theme.dp(5)
    readonly property bool __pressed: area.pressed
    readonly property bool __hasImage: imageSource !== ""
    readonly property bool __hasIcon: !__hasImage && iconSource !== ""
    readonly property bool __bothTexts: text !== "" && detailText !== ""
    // An auto-sized image spans both texts, and the detail text wraps in the width the image
    // leaves: a taller detail widens the image, which narrows the text. The side therefore follows
    // the texts one event later rather than by binding; each step only grows (or only shrinks) the
    // side, so the row settles on the first side that matches its texts.
    readonly property real __wantedImageSide: Math.min(imageMaxSize,
                                                       autoSizeImage && __bothTexts
                                                       ? textLabel.height + __rowSpacing + detailLabel.height
                                                       : Theme.dp(style.imageSize))
    property real __imageSide: 0
    on__WantedImageSideChanged: Qt.callLater(__followWantedImageSide)
    Component.onCompleted: __followWantedImageSide()

    function __followWantedImageSide() {
        __imageSide = __wantedImageSide
    }
    readonly property real __leftWidth: __hasImage ? __imageSide : __hasIcon ? iconItem.width : 0
    readonly property real __titleShift: {
        if (!alignTextWithTitle || (!__hasImage && !__hasIcon))
            return 0
        var start = Theme.dp(Theme.navigationBar.titleLeftMargin + Theme.navigationBar.defaultIconSize
                             + Theme.navigationBar.defaultBarItemPadding)
        return Math.max(0, start - (__indent + __leftWidth + __indent))
    }
    readonly property real __textHeight: textLabel.height + (detailText !== ""
                                                             ? __rowSpacing + detailLabel.height : 0)
    readonly property real __contentHeight: Math.max(__textHeight, __hasImage ? __imageSide : 0,
                                                     __hasIcon ? iconItem.height : 0, right.height)
    readonly property real __dividerHeight: style.dividerHeight
                                            / (typeof devicePixelRatio !== "undefined" ? devicePixelRatio : 1)

    function __field(name, fallback) {
        return item && item[name] !== undefined && item[name] !== null ? item[name] : fallback
    }

    enabled: !(item && item.enabled === false)
    visible: !(item && item.visible === false)
    width: ListView.view ? ListView.view.width : parent ? parent.width : Theme.dp(300)
    implicitHeight: visible || (parent && !parent.visible)
                    ? Math.max(Theme.dp(style.minimumHeight), __contentHeight + 2 * __spacing) : 0

    Rectangle {
        anchors.fill: parent
        color: row.active ? row.style.activeBackgroundColor
                          : row.__pressed && !Theme.isAndroid ? row.style.selectedBackgroundColor
                                                              : row.style.backgroundColor
        Behavior on color { ColorAnimation { duration: 150 } }
    }

    RippleMouseArea {
        id: area
        anchors.fill: parent
        fillColor: Qt.rgba(row.style.selectedBackgroundColor.r, row.style.selectedBackgroundColor.g,
                           row.style.selectedBackgroundColor.b, 0.5)
        onReleased: {
            if (containsMouse || (mouse.x >= 0 && mouse.y >= 0 && mouse.x < width && mouse.y < height))
                row.selected(row.__index)
        }
    }

    Item {
        id: content
        x: row.__indent
        width: row.width - 2 * row.__indent
        height: row.__contentHeight
        anchors.verticalCenter: parent.verticalCenter

        AppImage {
            id: imageItem
            visible: row.__hasImage
            width: row.__imageSide
            height: row.__imageSide
            anchors.verticalCenter: parent.verticalCenter
            fillMode: Image.PreserveAspectFit
            source: row.imageSource
        }

        Icon {
            id: iconItem
            visible: row.__hasIcon
            anchors.verticalCenter: parent.verticalCenter
            icon: row.iconSource
            size: Theme.dp(row.style.iconSize)
            color: textLabel.color
        }

        Item {
            id: texts
            x: (row.__leftWidth > 0 ? row.__leftWidth + row.__indent : 0) + row.__titleShift
            width: Math.max(0, right.x - x - (right.width > 0 ? row.__indent : 0))
            height: row.__textHeight
            anchors.verticalCenter: parent.verticalCenter

            AppText {
                id: textLabel
                width: parent.width
                text: row.text
                maximumLineCount: 1
                wrapMode: Text.NoWrap
                elide: Text.ElideRight
                font.pixelSize: Theme.sp(row.style.fontSizeText)
                color: row.active ? row.style.activeTextColor
                                  : !row.enabled ? row.style.disabledTextColor
                                  : row.__pressed ? row.style.selectedTextColor : row.style.textColor
            }

            AppText {
                id: detailLabel
                y: textLabel.height + row.__rowSpacing
                width: parent.width
                visible: row.detailText !== ""
                text: row.detailText
                wrapMode: Text.WordWrap
                font.pixelSize: Theme.sp(row.style.fontSizeDetailText)
                color: row.active ? row.style.activeDetailTextColor
                                  : row.__pressed ? row.style.selectedDetailTextColor
                                                  : row.style.detailTextColor
            }
        }

        Row {
            id: right
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.dp(20)

            Rectangle {
                id: badge
                objectName: "_Badge"
                readonly property real __textSize: Math.min(Theme.sp(row.style.badgeFontSize),
                                                            row.__textHeight)
                visible: row.badgeValue !== "" && row.badgeValue !== undefined && row.badgeValue !== null
                anchors.verticalCenter: parent.verticalCenter
                height: badgeText.implicitHeight + Theme.dp(4)
                width: Math.max(height, badgeText.implicitWidth + Theme.dp(12))
                radius: row.style.badgeRadius === -1 ? height / 2 : Theme.dp(row.style.badgeRadius)
                color: row.badgeColor

                AppText {
                    id: badgeText
                    anchors.centerIn: parent
                    text: badge.visible ? String(row.badgeValue) : ""
                    font.pixelSize: badge.__textSize
                    color: row.style.badgeTextColor
                }
            }

            Icon {
                objectName: "_Disclosure"
                visible: row.showDisclosure && row.enabled
                anchors.verticalCenter: parent.verticalCenter
                icon: IconType.angleright
                size: Theme.dp(22)
                color: row.style.disclosureColor
            }
        }
    }

    Rectangle {
        objectName: "_Divider"
        visible: row.style.showDivider
        anchors.bottom: parent.bottom
        x: row.style.dividerLeftSpacing === 0 ? 0
           : row.__leftWidth > 0 ? row.__leftWidth + 2 * Theme.dp(row.style.dividerLeftSpacing)
                                 : Theme.dp(row.style.dividerLeftSpacing)
        width: parent.width - x
        height: row.__dividerHeight
        color: row.__pressed && Theme.isIos ? row.style.selectedBackgroundColor : row.style.dividerColor
    }
}
