import QtQuick 2.12
import OrvixApps 1.0
import "../controls" as Controls

// A list row made of slots (left, text, detail text, right, disclosure). A slot's item is
// created only when its property is first used; an app may put its own items into the slots.
Item {
    id: listItem

    property real topPadding: Theme.isIos ? Theme.dp(10) : Theme.dp(12)
    property real bottomPadding: Theme.isIos ? Theme.dp(10) : Theme.dp(12)
    property real leftPadding: Theme.dp(Theme.contentPadding)
    property real rightPadding: Theme.dp(Theme.contentPadding)

    property color backgroundColor: Theme.listItem.backgroundColor
    property color selectedBackgroundColor: Theme.listItem.selectedBackgroundColor
    property color activeBackgroundColor: Theme.listItem.activeBackgroundColor

    property string text
    property color textColor: Theme.listItem.textColor
    property color selectedTextColor: Theme.listItem.selectedTextColor
    property color activeTextColor: Theme.colors.tintColor
    property real textFontSize: Theme.sp(Theme.listItem.fontSizeText)
    property int textMaximumLineCount: 1000
    property real textVerticalSpacing: Theme.dp(4)

    property string detailText
    property color detailTextColor: Theme.listItem.detailTextColor
    property color selectedDetailTextColor: Theme.listItem.selectedDetailTextColor
    property color activeDetailTextColor: Theme.listItem.activeDetailTextColor
    property real detailTextFontSize: Theme.sp(Theme.listItem.fontSizeDetailText)
    property int detailTextMaximumLineCount: 1000

    property string rightText
    property color rightTextColor: Theme.listItem.rightTextColor
    property real rightTextFontSize: Theme.sp(Theme.listItem.fontSizeRightText)
    property real rightTextMaxWidth: 0

    property bool showDisclosure: Theme.listItem.showDisclosure
    property color disclosureColor: Theme.listItem.disclosureColor

    property bool showDivider: Theme.listItem.showDivider
    property real dividerHeight: Theme.listItem.dividerHeight
                                 / (typeof devicePixelRatio !== "undefined" ? devicePixelRatio : 1)
    property color dividerColor: Theme.listItem.dividerColor
    property real dividerLeftSpacing: lastInSection || !Theme.isIos ? 0
                                      : leftItem ? leftSlot.width + leftPadding : leftPadding

    property string image
    property real imageSize: textItem && detailTextItem ? Theme.dp(46) : Theme.dp(26)
    property real imageRadius: imageSize / 2
    property int imageFillMode: Image.PreserveAspectCrop

    property bool muted: false
    property bool active: false
    property bool lastInSection: __lastInSection()

    property Item leftItem: null
    property Item textItem: null
    property Item detailTextItem: null
    property Item rightItem: null
    property Item disclosureItem: null

    readonly property real textItemAvailableWidth: Math.max(0, width - leftPadding - rightPadding
                                                             - leftSlot.width - rightSlot.width
                                                             - disclosureSlot.width)
    property alias mouseArea: area

    signal selected(int index)

    readonly property bool __pressedLook: Theme.isIos && area.pressed
    readonly property real __slotPadding: Theme.dp(15)
    property bool __completed: false

    // Row `index` ends its section when it is the model's last row, or when the next row's
    // section value differs.
    function __lastInSection() {
        var view = ListView.view
        if (!view || typeof index === "undefined")
            return false
        var model = view.model
        var length = typeof model === "number" ? model
                     : model && model.length !== undefined ? model.length
                     : model && model.count !== undefined ? model.count : 0
        if (index === length - 1)
            return true
        var property = view.section.property
        if (!property || !model || index + 1 >= length)
            return false
        var byIndex = model.length !== undefined
        if (!byIndex && typeof model.get !== "function")
            return false
        var current = byIndex ? model[index] : model.get(index)
        var next = byIndex ? model[index + 1] : model.get(index + 1)
        return __sectionValue(current, property) !== __sectionValue(next, property)
    }

    function __sectionValue(row, property) {
        if (!row)
            return undefined
        if (row[property] !== undefined)
            return row[property]
        return row.modelData ? row.modelData[property] : undefined
    }

    function __ensure(slotName, component, wanted) {
        if (!__completed || !wanted || listItem[slotName])
            return
        listItem[slotName] = component.createObject(listItem)
    }

    function __ensureAll() {
        __ensure("textItem", textComponent, text !== "")
        __ensure("detailTextItem", detailTextComponent, detailText !== "")
        __ensure("rightItem", rightTextComponent, rightText !== "")
        __ensure("leftItem", imageComponent, image !== "")
        __ensure("disclosureItem", disclosureComponent, showDisclosure)
    }

    onTextChanged: __ensure("textItem", textComponent, text !== "")
    onDetailTextChanged: __ensure("detailTextItem", detailTextComponent, detailText !== "")
    onRightTextChanged: __ensure("rightItem", rightTextComponent, rightText !== "")
    onImageChanged: __ensure("leftItem", imageComponent, image !== "")
    onShowDisclosureChanged: __ensure("disclosureItem", disclosureComponent, showDisclosure)
    Component.onCompleted: {
        __completed = true
        __ensureAll()
    }

    enabled: !muted
    opacity: muted ? Theme.listItem.mutedOpacity : 1
    width: parent ? parent.width : Theme.dp(300)
    implicitHeight: Math.max(Theme.dp(Theme.listItem.minimumHeight),
                             textColumn.height + topPadding + bottomPadding)

    Rectangle {
        anchors.fill: parent
        color: listItem.active ? listItem.activeBackgroundColor
                               : listItem.__pressedLook ? listItem.selectedBackgroundColor
                                                        : listItem.backgroundColor
    }

    RippleMouseArea {
        id: area
        anchors.fill: parent
        fillColor: Qt.rgba(listItem.selectedBackgroundColor.r, listItem.selectedBackgroundColor.g,
                           listItem.selectedBackgroundColor.b, 0.5)
        onClicked: listItem.selected(typeof index !== "undefined" ? index : 0)
    }

    Row {
        id: leftRow
        x: listItem.leftPadding
        anchors.verticalCenter: parent.verticalCenter

        Item {
            id: leftSlot
            width: listItem.leftItem ? leftHolder.width + listItem.__slotPadding : 0
            height: leftHolder.height
            anchors.verticalCenter: parent.verticalCenter
            Controls.ItemSlot {
                id: leftHolder
                item: listItem.leftItem
            }
        }

        Column {
            id: textColumn
            anchors.verticalCenter: parent.verticalCenter
            spacing: listItem.textItem && listItem.detailTextItem ? listItem.textVerticalSpacing : 0
            Controls.ItemSlot { item: listItem.textItem }
            Controls.ItemSlot { item: listItem.detailTextItem }
        }
    }

    Row {
        anchors.right: parent.right
        anchors.rightMargin: listItem.rightPadding
        anchors.verticalCenter: parent.verticalCenter

        Item {
            id: rightSlot
            width: listItem.rightItem ? rightHolder.width + listItem.__slotPadding : 0
            height: rightHolder.height
            anchors.verticalCenter: parent.verticalCenter
            Controls.ItemSlot {
                id: rightHolder
                x: listItem.__slotPadding
                item: listItem.rightItem
            }
        }

        Item {
            id: disclosureSlot
            width: listItem.disclosureItem && listItem.disclosureItem.visible
                   ? disclosureHolder.width + listItem.__slotPadding : 0
            height: disclosureHolder.height
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: -Theme.dp(1)
            Controls.ItemSlot {
                id: disclosureHolder
                x: listItem.__slotPadding
                item: listItem.disclosureItem
            }
        }
    }

    Rectangle {
        objectName: "_Divider"
        visible: listItem.showDivider
        anchors.bottom: parent.bottom
        x: listItem.dividerLeftSpacing
        width: parent.width - x
        height: listItem.dividerHeight
        color: listItem.dividerColor
    }

    Component {
        id: textComponent
        AppText {
            width: Math.min(implicitWidth, listItem.textItemAvailableWidth)
            text: listItem.text
            maximumLineCount: listItem.textMaximumLineCount
            wrapMode: Text.WordWrap
            font.pixelSize: listItem.textFontSize
            color: listItem.active ? listItem.activeTextColor
                                   : listItem.__pressedLook ? listItem.selectedTextColor
                                                            : listItem.textColor
        }
    }

    Component {
        id: detailTextComponent
        AppText {
            width: Math.min(implicitWidth, listItem.textItemAvailableWidth)
            text: listItem.detailText
            maximumLineCount: listItem.detailTextMaximumLineCount
            wrapMode: Text.WordWrap
            font.pixelSize: listItem.detailTextFontSize
            color: listItem.active ? listItem.activeDetailTextColor
                                   : listItem.__pressedLook ? listItem.selectedDetailTextColor
                                                            : listItem.detailTextColor
        }
    }

    Component {
        id: rightTextComponent
        AppText {
            width: listItem.rightTextMaxWidth > 0 ? Math.min(implicitWidth, listItem.rightTextMaxWidth)
                                                  : implicitWidth
            text: listItem.rightText
            maximumLineCount: 1
            wrapMode: Text.NoWrap
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignRight
            font.pixelSize: listItem.rightTextFontSize
            color: listItem.rightTextColor
        }
    }

    Component {
        id: imageComponent
        RoundedImage {
            width: listItem.imageSize
            height: listItem.imageSize
            radius: listItem.imageRadius
            fillMode: listItem.imageFillMode
            source: listItem.image
            img.asynchronous: true
        }
    }

    Component {
        id: disclosureComponent
        Icon {
            visible: listItem.showDisclosure
            icon: IconType.angleright
            size: Theme.dp(22)
            color: listItem.disclosureColor
        }
    }
}
