import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// The two row types and the section heading.
Item {
    id: root
    width: 400
    height: 600

    Component {
        id: arrayListComponent
        AppListView {
            delegate: SimpleRow {}
        }
    }

    Component {
        id: itemListComponent
        AppListView {
            section.property: "group"
            delegate: AppListItem { text: modelData.text }
        }
    }

    Component {
        id: listItemComponent
        AppListItem {}
    }

    Component {
        id: sectionComponent
        SimpleSection {}
    }

    Component {
        id: selectedSpyComponent
        SignalSpy { signalName: "selected" }
    }

    Component {
        id: simpleRowComponent
        SimpleRow {}
    }

    TestCase {
        name: "Rows"
        when: windowShown

        function init() {
            Theme.platform = "android"
        }

        function cleanup() {
            Theme.reset()
        }

        function test_simpleRowFromElement() {
            var list = createTemporaryObject(arrayListComponent, root, {
                model: [{ text: "Mail", detailText: "3 new", badgeValue: 3, active: true },
                        { text: "Off", enabled: false },
                        { text: "Hidden", visible: false },
                        "plain"]
            })
            waitForRendering(list)
            var mail = list.itemAtIndex(0)
            compare(mail.text, "Mail")
            compare(mail.detailText, "3 new")
            verify(mail.active)
            compare(String(mail.textItem.color), String(mail.style.activeTextColor))
            compare(mail.badgeValue, 3)

            // A disabled element: the disabled text colour, and no selection on a click.
            var off = list.itemAtIndex(1)
            verify(!off.enabled)
            compare(String(off.textItem.color), String(off.style.disabledTextColor))
            var spy = createTemporaryObject(selectedSpyComponent, root, { target: off })
            mouseClick(off)
            compare(spy.count, 0)

            var hidden = list.itemAtIndex(2)
            verify(!hidden.visible)
            compare(hidden.height, 0)

            // A string element is no item; the row stays empty and usable.
            var plain = list.itemAtIndex(3)
            compare(plain.item, null)
            compare(plain.text, "")
            var plainSpy = createTemporaryObject(selectedSpyComponent, root, { target: plain })
            mouseClick(plain)
            compare(plainSpy.count, 1)
            compare(plainSpy.signalArguments[0][0], 3)
        }

        // Slot items exist only once their property is used, and are then kept.
        // An auto-sized image spans both texts; the detail text wraps in what the image leaves,
        // so a taller detail widens the image and narrows the text: the row settles on a side
        // that matches the texts it leaves room for, without a binding loop.
        function test_autoSizedImageBesideWrappedDetail_data() {
            return [
                { tag: "one line", width: 400, detail: "Short" },
                { tag: "wraps", width: 220, detail: "A detail text long enough to wrap over several lines of the row" },
                { tag: "narrow", width: 120, detail: "A detail text long enough to wrap over several lines of the row" }
            ]
        }

        function test_autoSizedImageBesideWrappedDetail(data) {
            var row = createTemporaryObject(simpleRowComponent, root, {
                width: data.width, text: "Title", detailText: data.detail,
                imageSource: Qt.resolvedUrl("../orvixsprites/data/dot.png")
            })
            waitForRendering(row)
            var image = row.image
            var title = row.textItem
            var texts = title.parent
            var detail = texts.children[1]
            tryCompare(image, "width", Math.min(row.imageMaxSize, title.height + Theme.dp(5) + detail.height))
            compare(image.height, image.width)
            compare(texts.mapToItem(row, 0, 0).x, row.__indent + image.width + row.__indent)
            verify(row.height >= image.height)
        }

        function test_listItemSlots() {
            var row = createTemporaryObject(listItemComponent, root, { showDisclosure: false })
            compare(row.textItem, null)
            compare(row.detailTextItem, null)
            compare(row.rightItem, null)
            compare(row.leftItem, null)
            compare(row.disclosureItem, null)
            row.text = "Title"
            verify(row.textItem)
            var textItem = row.textItem
            compare(textItem.text, "Title")
            row.text = "Changed"
            verify(row.textItem === textItem)
            compare(textItem.text, "Changed")
            compare(row.detailTextItem, null)
            row.detailText = "Detail"
            verify(row.detailTextItem)
            row.rightText = "12:00"
            verify(row.rightItem)
            row.showDisclosure = true
            verify(row.disclosureItem)
            verify(row.textItemAvailableWidth < row.width - row.leftPadding - row.rightPadding)
            verify(row.textItem.width <= row.textItemAvailableWidth)
        }

        function test_listItemOwnLeftItem() {
            var row = createTemporaryObject(listItemComponent, root, { text: "With icon" })
            var own = Qt.createQmlObject("import QtQuick 2.12; Rectangle { width: 30; height: 30 }", row)
            row.leftItem = own
            compare(row.image, "")
            verify(own.parent !== row)
            verify(row.textItemAvailableWidth <= row.width - row.leftPadding - row.rightPadding - 30)
            row.muted = true
            verify(!row.enabled)
            compare(row.opacity, Theme.listItem.mutedOpacity)
        }

        function test_lastInSection_data() {
            return [
                { tag: "array", kind: "array" },
                { tag: "ListModel", kind: "ListModel" }
            ]
        }

        function test_lastInSection(data) {
            var elements = [{ group: "A", text: "a1" }, { group: "A", text: "a2" },
                            { group: "B", text: "b1" }, { group: "C", text: "c1" },
                            { group: "C", text: "c2" }]
            var list = createTemporaryObject(itemListComponent, root)
            list.model = data.kind === "array" ? elements : list.prepareArraySections(elements)
            waitForRendering(list)
            var expected = [false, true, true, false, true]
            for (var i = 0; i < expected.length; i++) {
                compare(list.itemAtIndex(i).text, elements[i].text)
                compare(list.itemAtIndex(i).lastInSection, expected[i], "row " + i)
            }
        }

        function test_dividerLeftSpacing_data() {
            return [
                { tag: "ios, plain", platform: "ios", leftItem: false, last: false, expected: 15 },
                { tag: "ios, with a left item", platform: "ios", leftItem: true, last: false,
                  expected: 30 + 15 + 15 },
                { tag: "ios, last in section", platform: "ios", leftItem: true, last: true, expected: 0 },
                { tag: "android", platform: "android", leftItem: true, last: false, expected: 0 }
            ]
        }

        function test_dividerLeftSpacing(data) {
            Theme.platform = data.platform
            var row = createTemporaryObject(listItemComponent, root, { text: "Row", lastInSection: data.last })
            if (data.leftItem)
                row.leftItem = Qt.createQmlObject("import QtQuick 2.12; Item { width: 30; height: 30 }", row)
            compare(row.dividerLeftSpacing, data.expected)
        }

        function test_section() {
            var heading = createTemporaryObject(sectionComponent, root, { title: "Friends", width: 300 })
            compare(heading.textItem.text, "Friends")
            compare(heading.height, Theme.listSection.totalHeight)
            verify(!heading.enabled)
            heading.style.compactStyle = true
            compare(heading.height, Theme.listSectionCompact.totalHeight)
            heading.visible = false
            compare(heading.height, 0)
        }
    }
}
