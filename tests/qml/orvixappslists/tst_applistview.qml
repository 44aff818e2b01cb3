import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// The list view: its empty view, the search header, scroll position save and restore, the array
// sections, and rows over each kind of model.
Item {
    id: root
    width: 400
    height: 600

    ListModel {
        id: sourceRows
    }

    Component {
        id: listComponent
        AppListView {
            delegate: SimpleRow {}
        }
    }

    Component {
        id: listModelComponent
        ListModel {}
    }

    Component {
        id: jsonModelComponent
        JsonListModel {
            keyField: "id"
        }
    }

    Component {
        id: proxyComponent
        SortFilterProxyModel {
            sorters: StringSorter { roleName: "name" }
        }
    }

    Component {
        id: navigationComponent
        Navigation {
            NavigationItem {
                title: "List"
                AppListView { model: 3; delegate: SimpleRow {} }
            }
        }
    }

    // Stands in for the native side: a device with a bottom safe-area inset.
    QtObject {
        id: insetNativeUtils
        property var safeAreaInsets: ({ left: 0, top: 0, right: 0, bottom: 34 })
    }

    SignalSpy {
        id: searchSpy
        signalName: "search"
    }

    TestCase {
        id: testCase
        name: "AppListView"
        when: windowShown

        readonly property var names: ["Zoe", "Anna", "Ärne", "Bert", "Carl", "Äda", "Beth"]

        function init() {
            Theme.platform = "android"
        }

        function cleanup() {
            searchSpy.clear()
            searchSpy.target = null
            Theme.reset()
        }

        function createList(properties) {
            var list = createTemporaryObject(listComponent, root, properties || {})
            verify(list)
            return list
        }

        function numbered(count, prefix) {
            var rows = []
            for (var i = 0; i < count; i++)
                rows.push({ text: (prefix || "Row ") + i, id: (prefix || "r") + i, name: (prefix || "Row ") + i })
            return rows
        }

        function findByObjectName(item, name) {
            if (!item)
                return null
            if (item.objectName === name)
                return item
            var kids = item.children
            for (var i = 0; i < kids.length; i++) {
                var found = findByObjectName(kids[i], name)
                if (found)
                    return found
            }
            return null
        }

        function test_emptyView() {
            var list = createList({ emptyText: "Nothing here" })
            var emptyText = findByObjectName(list, "_EmptyText")
            verify(emptyText)
            compare(emptyText.text, "Nothing here")
            verify(list.emptyView.visible)
            verify(emptyText.visible)
            list.model = [{ text: "One" }]
            compare(list.count, 1)
            verify(!list.emptyView.visible)
            list.model = null
            verify(list.emptyView.visible)
        }

        // An app's own empty view takes the place of the text.
        function test_customEmptyView() {
            var list = createList()
            var view = Qt.createQmlObject("import QtQuick 2.12; Rectangle { color: 'red' }", list)
            list.emptyView = view
            verify(view.parent === list)
            verify(view.visible)
            list.model = ["a", "b"]
            verify(!view.visible)
        }

        function test_searchHeader() {
            var list = createList({ model: numbered(5), showSearch: true })
            compare(list.currentIndex, -1)
            var bar = list.headerItem
            verify(bar)
            compare(bar.objectName, "_SearchBar")
            searchSpy.target = list
            bar.text = "Ro"
            compare(searchSpy.count, 1)
            compare(searchSpy.signalArguments[0][0], "Ro")
            var plain = createList({ model: numbered(5) })
            compare(plain.currentIndex, 0)
            verify(!plain.headerItem)
        }

        // Three rows arrive at the top while the list shows rows further down: the same rows stay
        // on screen.
        function test_restoreAfterInsertOnTop() {
            var model = createTemporaryObject(listModelComponent, root)
            for (var i = 0; i < 40; i++)
                model.append({ text: "Row " + i })
            var list = createList({ model: model })
            list.delegate = textRowComponent
            waitForRendering(list)
            list.contentY = 10 * list.itemAtIndex(0).height + 13
            var before = list.getScrollPosition()
            compare(before.index, 10)
            fuzzyCompare(before.pos.y, -13, 1)
            var rowBefore = list.itemAtIndex(before.index)
            compare(rowBefore.text, "Row 10")
            var yBefore = rowBefore.mapToItem(list, 0, 0).y

            for (var n = 0; n < 3; n++)
                model.insert(0, { text: "New " + n })
            list.restoreScrollPosition(before, 3)

            var after = list.getScrollPosition()
            compare(after.index, 13)
            var rowAfter = list.itemAtIndex(after.index)
            compare(rowAfter.text, "Row 10")
            fuzzyCompare(rowAfter.mapToItem(list, 0, 0).y, yBefore, 1)
        }

        function test_prepareArraySections_data() {
            return [
                { tag: "objects", property: "letter",
                  array: [{ letter: "A", text: "Anna" }, { letter: "B", text: "Bert" }],
                  sections: ["A", "B"], texts: ["Anna", "Bert"] },
                { tag: "missing section value", property: "letter",
                  array: [{ text: "Nobody" }, { letter: "C", text: "Carl" }],
                  sections: [undefined, "C"], texts: ["Nobody", "Carl"] },
                { tag: "no section property", property: "",
                  array: [{ letter: "A", text: "Anna" }], sections: [undefined], texts: ["Anna"] },
                { tag: "empty array", property: "letter", array: [], sections: [], texts: [] }
            ]
        }

        function test_prepareArraySections(data) {
            var list = createList()
            list.section.property = data.property
            var model = list.prepareArraySections(data.array)
            compare(model.count, data.array.length)
            for (var i = 0; i < data.array.length; i++) {
                var row = model.get(i)
                compare(row.modelData.text, data.texts[i])
                if (data.property !== "")
                    compare(row[data.property], data.sections[i])
            }
            // Preparing again replaces the rows.
            compare(list.prepareArraySections([{ letter: "Z", text: "Zoe" }]).count, 1)
        }

        function test_prepareArraySectionsRefusesText_data() {
            return [
                { tag: "short text", value: "ab" },
                { tag: "1 MB text", value: new Array(1024 * 1024 + 1).join("x") },
                { tag: "number", value: 3 }
            ]
        }

        // A text would make one row per character (a million for a 1 MB text); it is refused
        // and the rows made before stay.
        function test_prepareArraySectionsRefusesText(data) {
            var list = createList()
            list.section.property = "letter"
            var model = list.prepareArraySections([{ letter: "A", text: "Anna" }])
            ignoreWarning(/prepareArraySections needs an array/)
            compare(list.prepareArraySections(data.value), model)
            compare(model.count, 1)
            compare(model.get(0).modelData.text, "Anna")
        }

        function makeModel(kind) {
            var rows = []
            for (var i = 0; i < names.length; i++)
                rows.push({ id: "k" + i, name: names[i], text: names[i] })
            switch (kind) {
            case "array":
                return rows
            case "ListModel":
                var listModel = createTemporaryObject(listModelComponent, root)
                for (var l = 0; l < rows.length; l++)
                    listModel.append(rows[l])
                return listModel
            case "JsonListModel":
                var json = createTemporaryObject(jsonModelComponent, root)
                json.source = rows
                return json
            case "SortFilterProxyModel":
                for (var s = 0; s < rows.length; s++)
                    sourceRows.append(rows[s])
                return createTemporaryObject(proxyComponent, root, { sourceModel: sourceRows })
            }
            return null
        }

        function test_models_data() {
            return [
                { tag: "array", kind: "array", order: names, letters: { A: 1, B: 3, Z: 0 } },
                { tag: "ListModel", kind: "ListModel", order: names, letters: { A: 1, B: 3, Z: 0 } },
                { tag: "JsonListModel", kind: "JsonListModel", order: names,
                  letters: { A: 1, B: 3, Z: 0 } },
                { tag: "SortFilterProxyModel", kind: "SortFilterProxyModel",
                  order: ["Anna", "Bert", "Beth", "Carl", "Zoe", "Äda", "Ärne"],
                  letters: { A: 0, B: 1, Z: 4 } },
                { tag: "SortFilterProxyModel with a custom order", kind: "SortFilterProxyModel",
                  customSortOrder: [6, 5, 4, 3, 2, 1, 0],
                  order: ["Beth", "Äda", "Carl", "Bert", "Ärne", "Anna", "Zoe"],
                  letters: { A: 1, B: 0, Z: 6 } }
            ]
        }

        // Rows show the model's texts, the section index finds each letter's first row, and a
        // click selects the row it lands on.
        function test_models(data) {
            sourceRows.clear()
            var model = makeModel(data.kind)
            if (data.customSortOrder)
                model.customSortOrder = data.customSortOrder
            var list = createList({ model: model })
            list.delegate = Qt.createComponent("data/NameRow.qml")
            waitForRendering(list)
            compare(list.count, names.length)
            for (var i = 0; i < data.order.length; i++)
                compare(list.itemAtIndex(i).text, data.order[i])

            var select = createTemporaryObject(sectionSelectComponent, root, { target: list })
            select.sectionProperty = "name"
            select.update()
            compare(select.sectionModel["A"], data.letters.A)
            compare(select.sectionModel["B"], data.letters.B)
            compare(select.sectionModel["Z"], data.letters.Z)
            compare(select.sectionModel["C"], data.order.indexOf("Carl"))

            var spy = createTemporaryObject(spyComponent, root, { target: list.itemAtIndex(2) })
            mouseClick(list.itemAtIndex(2))
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], 2)
        }

        Component {
            id: textRowComponent
            SimpleRow { text: model.text }
        }

        Component {
            id: sectionSelectComponent
            SectionSelect {}
        }

        Component {
            id: spyComponent
            SignalSpy { signalName: "selected" }
        }

        // The list keeps clear of the bottom safe area, unless a navigation's tab bar at the
        // bottom already does.
        function test_bottomMargin_data() {
            return [
                { tag: "alone", platform: "android", navigation: false, margin: 34 },
                { tag: "bottom tabs", platform: "ios", navigation: true, margin: 0 },
                { tag: "drawer", platform: "android", navigation: true, margin: 34 }
            ]
        }

        function test_bottomMargin(data) {
            Theme.platform = data.platform
            zentoTest.setNativeUtils(insetNativeUtils)
            try {
                var list
                if (data.navigation) {
                    var navigation = createTemporaryObject(navigationComponent, root)
                    tryVerify(function () {
                        return navigation.currentNavigationItem && navigation.currentNavigationItem.__tab.item
                    })
                    list = navigation.currentNavigationItem.__tab.item
                } else {
                    list = createList({ model: 3 })
                }
                compare(list.objectName, "_AppListView")
                compare(list.bottomMargin, data.margin)
            } finally {
                zentoTest.setNativeUtils(null)
            }
        }

        // A status bar tap brings the list back to its top.
        function test_statusBarTap() {
            var list = createList({ model: numbered(50) })
            waitForRendering(list)
            list.contentY = 400
            var stand = Qt.createQmlObject("import QtQuick 2.12; QtObject { signal statusBarTapped() }",
                                           testCase)
            zentoTest.setNativeUtils(stand)
            try {
                stand.statusBarTapped()
                tryCompare(list, "contentY", list.originY - list.topMargin)
                list.scrollsToTop = false
                list.contentY = 400
                stand.statusBarTapped()
                wait(300)
                compare(list.contentY, 400)
            } finally {
                zentoTest.setNativeUtils(null)
                stand.destroy()
            }
        }
    }
}
