import QtQuick 2.12
import QtQuick.Layouts 1.12
import QtTest 1.12
import Zento 3.0

// Cards and the other controls that size themselves from their content, placed by Qt Quick
// Layouts: the layout sees their size, keeps its spacing and follows their content.
Item {
    id: root
    width: 600
    height: 800

    TestCase {
        id: testCase
        name: "CardsInLayouts"
        when: windowShown

        Component {
            id: columnComponent
            Item {
                width: 300
                height: 600
                property alias layout: layout
                property alias first: c1
                property alias second: c2
                property alias after: after
                ColumnLayout {
                    id: layout
                    width: 300
                    spacing: 10
                    AppCard {
                        id: c1
                        Layout.fillWidth: true
                        header: AppText { text: "First" }
                        content: AppText { width: c1.width; text: "Body one" }
                    }
                    AppCard {
                        id: c2
                        Layout.fillWidth: true
                        header: AppText { text: "Second" }
                        content: AppText { text: "Body two" }
                    }
                    Rectangle {
                        id: after
                        Layout.fillWidth: true
                        Layout.preferredHeight: 20
                    }
                }
            }
        }

        // Product cards in two columns; the cards of a row fill its height.
        Component {
            id: gridComponent
            Item {
                width: 300
                height: 600
                property alias layout: layout
                property var cards: [p1, p2, p3, p4]
                GridLayout {
                    id: layout
                    width: 300
                    columns: 2
                    columnSpacing: 10
                    rowSpacing: 10
                    AppCard {
                        id: p1
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        margin: 4
                        header: AppText { text: "Lamp" }
                        content: AppText { text: "12.00" }
                    }
                    AppCard {
                        id: p2
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        margin: 4
                        header: AppText { text: "Chair" }
                        content: AppText { text: "30.00" }
                    }
                    AppCard {
                        id: p3
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        margin: 4
                        header: AppText { text: "Table" }
                        content: AppText { text: "99.00" }
                    }
                    AppCard {
                        id: p4
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        margin: 4
                        header: AppText { text: "Shelf" }
                        content: AppText { text: "45.00" }
                    }
                }
            }
        }

        // The height the card's parts give it: their column plus the top and bottom margins.
        function contentHeight(card) {
            var height = card.topMargin + card.bottomMargin
            var parts = [card.header, card.media, card.content, card.actions]
            for (var i = 0; i < parts.length; ++i) {
                if (parts[i])
                    height += parts[i].height
            }
            return height
        }

        function windowY(item) {
            return item.mapToItem(null, 0, 0).y
        }

        function windowX(item) {
            return item.mapToItem(null, 0, 0).x
        }

        function test_cardsInColumnLayout() {
            var holder = createTemporaryObject(columnComponent, root)
            var c1 = holder.first
            var c2 = holder.second
            var layout = holder.layout
            waitForRendering(holder)
            verify(contentHeight(c1) > 0)

            compare(windowY(c1), windowY(layout))
            compare(windowY(c2), windowY(c1) + c1.height + 10)
            compare(windowY(holder.after), windowY(c2) + c2.height + 10)
            compare(c1.height, contentHeight(c1))
            compare(c2.height, contentHeight(c2))
            compare(c1.width, 300)
            compare(layout.implicitHeight, c1.height + c2.height + 20 + 20)

            // More content: the card grows and what follows it moves down.
            c1.content.text = "Body one, now with so many words that they need more than one "
                    + "line of the card's width to fit"
            c1.margin = 6
            tryCompare(c1, "height", contentHeight(c1))
            verify(c1.content.lineCount > 1)
            tryCompare(layout, "implicitHeight", c1.height + c2.height + 20 + 20)
            waitForRendering(holder)
            compare(windowY(c2), windowY(c1) + c1.height + 10)
            compare(windowY(holder.after), windowY(c2) + c2.height + 10)
        }

        function test_cardsInGridLayout() {
            var holder = createTemporaryObject(gridComponent, root)
            var cards = holder.cards
            var layout = holder.layout
            waitForRendering(holder)

            function checkRows() {
                for (var row = 0; row < 2; ++row) {
                    var left = cards[2 * row]
                    var right = cards[2 * row + 1]
                    var rowHeight = Math.max(contentHeight(left), contentHeight(right))
                    compare(left.height, rowHeight, "height of row " + row)
                    compare(right.height, rowHeight, "height of row " + row)
                    compare(windowY(right), windowY(left))
                    compare(left.width, 145)
                    compare(right.width, 145)
                    compare(windowX(right), windowX(left) + 145 + 10)
                }
                compare(windowY(cards[2]), windowY(cards[0]) + cards[0].height + 10)
                compare(layout.implicitHeight, cards[0].height + cards[2].height + 10)
            }
            verify(contentHeight(cards[0]) > 8)
            checkRows()

            // One product gets a longer description: its row grows, both cards with it.
            cards[1].content.text = "30.00\nsold out\nback in May"
            tryCompare(cards[1], "height", contentHeight(cards[1]))
            tryCompare(cards[0], "height", contentHeight(cards[1]))
            waitForRendering(holder)
            checkRows()
        }

        // Controls that size themselves from their content keep that size in a layout, also
        // when their content changes after the layout placed them (grow).
        function test_controlsInColumnLayout_data() {
            return [
                { tag: "AppCard", source: "AppCard { header: AppText { text: 'Header' } }",
                  grow: function(c) { c.header.text = "Header\nwith a second line" } },
                { tag: "PageControl", source: "PageControl { pages: 3 }",
                  grow: function(c) { c.indicatorSize = 24 } },
                { tag: "SearchBar", source: "SearchBar { }", grow: null },
                { tag: "TextFieldRow", source: "TextFieldRow { label: 'Name' }",
                  grow: function(c) { c.label = "Name\nfirst\nand last" } },
                { tag: "AppListItem", source: "AppListItem { text: 'Item'; detailText: 'More' }",
                  grow: function(c) { c.detailText = "More\nand more\nand more" } },
                { tag: "SimpleRow", source: "SimpleRow { text: 'Row'; detailText: 'More' }",
                  grow: function(c) { c.detailText = "More\nand more\nand more" } }
            ]
        }

        function test_controlsInColumnLayout(data) {
            var imports = "import QtQuick 2.12; import QtQuick.Layouts 1.12; import Zento 3.0; "
            var alone = createTemporaryQmlObject(imports + "Item { width: 300; height: 300; "
                                                 + "property Item control: c; "
                                                 + data.source.replace("{", "{ id: c; ")
                                                 + " }", root)
            var inLayout = createTemporaryQmlObject(
                        imports + "ColumnLayout { width: 300; spacing: 10; "
                        + "property Item first: c1; property Item second: c2; "
                        + data.source.replace("{", "{ id: c1; Layout.fillWidth: true; ")
                        + data.source.replace("{", "{ id: c2; Layout.fillWidth: true; ")
                        + "}", root)
            waitForRendering(inLayout)
            var height = alone.control.height
            verify(height > 0)
            function check() {
                tryCompare(inLayout.first, "height", height)
                tryCompare(inLayout.second, "height", height)
                tryCompare(inLayout, "implicitHeight", 2 * height + 10)
                waitForRendering(inLayout)
                compare(windowY(inLayout.second), windowY(inLayout.first) + height + 10)
            }
            check()
            if (!data.grow)
                return
            data.grow(alone.control)
            data.grow(inLayout.first)
            data.grow(inLayout.second)
            tryVerify(function() { return alone.control.height > height })
            height = alone.control.height
            check()
        }
    }
}
