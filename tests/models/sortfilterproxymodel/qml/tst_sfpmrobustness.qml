import QtQuick 2.15
import QtTest 1.2
import Zento 3.0
import ZentoTest 1.0

// What users run into when their filters, sorters and roles live shorter than the model, read
// row numbers, or change what they read.
TestCase {
    id: testCase
    name: "SortFilterProxyModelRobustness"
    width: 200
    height: 400
    when: windowShown

    ListModel { id: letters }

    function fillLetters() {
        letters.clear()
        for (var i = 0; i < 5; ++i)
            letters.append({ letter: String.fromCharCode(97 + i), weight: i })
    }

    Component { id: proxyComponent; SortFilterProxyModel { sourceModel: letters } }
    Component { id: valueFilter; ValueFilter { roleName: "letter"; value: "c"; inverted: true } }
    Component { id: roleSorter; RoleSorter { roleName: "weight"; ascendingOrder: false } }
    Component { id: expressionRole; ExpressionRole { name: "twice"; expression: weight * 2 } }
    Component { id: indexFilter; IndexFilter {} }
    Component { id: tester; ModelTester {} }

    function column(model, role) {
        var values = []
        for (var i = 0; i < model.count; ++i)
            values.push(model.get(i, role))
        return values
    }

    function init() {
        fillLetters()
    }

    // A filter, sorter or proxy role made by createObject() and destroyed while it is listed
    // leaves the list; the model goes on as without it.
    function test_destroyedElementLeavesList_data() {
        return [
            { tag: "filter", list: "filters", element: valueFilter,
              before: ["a", "b", "d", "e"], roles: 2 },
            { tag: "sorter", list: "sorters", element: roleSorter,
              before: ["e", "d", "c", "b", "a"], roles: 2 },
            { tag: "proxy role", list: "proxyRoles", element: expressionRole,
              before: ["a", "b", "c", "d", "e"], roles: 3 },
        ]
    }

    function test_destroyedElementLeavesList(data) {
        var proxy = createTemporaryObject(proxyComponent, testCase)
        var element = data.element.createObject(testCase)
        proxy[data.list] = [element]
        createTemporaryObject(tester, testCase, { model: proxy })
        compare(column(proxy, "letter"), data.before)
        compare(Object.keys(proxy.get(0)).length, data.roles)

        element.destroy()
        wait(0)
        compare(proxy[data.list].length, 0)
        letters.append({ letter: "f", weight: 5 })
        letters.setProperty(0, "weight", 10)
        compare(column(proxy, "letter"), ["a", "b", "c", "d", "e", "f"])
        compare(Object.keys(proxy.get(0)).sort(), ["letter", "weight"])
    }

    // Filters that read a row's number answer anew for every row when rows come, go or move
    // before it.
    function test_rowNumberFiltersFollowSourceRows_data() {
        return [
            { tag: "last three, append", filter: indexFilter, properties: { minimumIndex: -3 },
              change: function() { letters.append({ letter: "f", weight: 5 }) },
              before: ["c", "d", "e"], after: ["d", "e", "f"] },
            { tag: "last three, remove", filter: indexFilter, properties: { minimumIndex: -3 },
              change: function() { letters.remove(4) },
              before: ["c", "d", "e"], after: ["b", "c", "d"] },
            { tag: "all but the last, append", filter: indexFilter,
              properties: { maximumIndex: -2 },
              change: function() { letters.append({ letter: "f", weight: 5 }) },
              before: ["a", "b", "c", "d"], after: ["a", "b", "c", "d", "e"] },
            { tag: "rows 1 to 2, move", filter: indexFilter,
              properties: { minimumIndex: 1, maximumIndex: 2 },
              change: function() { letters.move(0, 4, 1) },
              before: ["b", "c"], after: ["c", "d"] },
            { tag: "script reading index, insert first", script: "index % 2 === 0",
              change: function() { letters.insert(0, { letter: "z", weight: 9 }) },
              before: ["a", "c", "e"], after: ["z", "b", "d"] },
            { tag: "script reading model.index, remove first", script: "model.index < 2",
              change: function() { letters.remove(0) },
              before: ["a", "b"], after: ["b", "c"] },
        ]
    }

    function test_rowNumberFiltersFollowSourceRows(data) {
        var filter
        if (data.script) {
            filter = Qt.createQmlObject("import Zento 3.0; ExpressionFilter { expression: "
                                        + data.script + " }", testCase)
        } else {
            filter = data.filter.createObject(testCase, data.properties)
        }
        var proxy = createTemporaryObject(proxyComponent, testCase, { filters: [filter] })
        createTemporaryObject(tester, testCase, { model: proxy })
        compare(column(proxy, "letter"), data.before)
        data.change()
        compare(column(proxy, "letter"), data.after)
        filter.destroy()
    }

    Component {
        id: selfFeedingComponent
        SortFilterProxyModel {
            id: selfFeeding
            property int reads: 0
            sourceModel: letters
            proxyRoles: ExpressionRole {
                name: "counted"
                expression: letter + (selfFeeding.reads = selfFeeding.reads + 1)
            }
        }
    }

    Component {
        id: selfFeedingFilterAndSorter
        SortFilterProxyModel {
            id: feeding
            property int reads: 0
            sourceModel: letters
            filters: ExpressionFilter {
                expression: (feeding.reads = feeding.reads + 1) > 0 && letter !== "b"
            }
            sorters: ExpressionSorter {
                expression: (feeding.reads = feeding.reads + 1) > 0
                            && modelLeft.weight > modelRight.weight
            }
        }
    }

    // The same for a filter and a sorter: they filter and sort once, and the model warns.
    function test_filterAndSorterChangingWhatTheyRead() {
        var warning = "expression changed a property that an expression of the model reads "
                + "while it was evaluated"
        ignoreWarning(new RegExp("ExpressionFilter: " + warning))
        ignoreWarning(new RegExp("ExpressionSorter: " + warning))
        var proxy = createTemporaryObject(selfFeedingFilterAndSorter, testCase)
        compare(column(proxy, "letter"), ["e", "d", "c", "a"])
        letters.append({ letter: "f", weight: 5 })
        compare(column(proxy, "letter"), ["f", "e", "d", "c", "a"])
    }

    ListView {
        id: view
        width: 100
        height: 200
        delegate: Text { text: model.counted; height: 10 }
    }

    // A role script that writes a property it reads neither recurses (through a view) nor
    // loses roles; the model says what happened.
    function test_scriptChangingWhatItReads() {
        ignoreWarning(new RegExp("expression changed a property that an expression of the "
                                 + "model reads while it was evaluated"))
        var selfFeeding = createTemporaryObject(selfFeedingComponent, testCase)
        var row = selfFeeding.get(0)
        compare(Object.keys(row).sort(), ["counted", "letter", "weight"])
        verify(String(row.counted).indexOf("a") === 0)
        view.model = selfFeeding
        tryCompare(view, "count", 5)
        waitForRendering(view)
        verify(view.itemAtIndex(4).text.indexOf("e") === 0)
        view.model = null
    }

    Component {
        id: chainedRoles
        SortFilterProxyModel {
            id: chained
            property var evaluations: ({ count: 0 })
            sourceModel: letters
            proxyRoles: [
                ExpressionRole { name: "r1"; expression: (chained.evaluations.count++, weight) },
                ExpressionRole { name: "r2"; expression: (chained.evaluations.count++, r1 + 1) },
                ExpressionRole { name: "r3"; expression: (chained.evaluations.count++, r1 + r2) },
                ExpressionRole {
                    name: "r4"; expression: (chained.evaluations.count++, r1 + r2 + r3)
                },
                ExpressionRole {
                    name: "r5"; expression: (chained.evaluations.count++, r1 + r2 + r3 + r4)
                },
                ExpressionRole { name: "r6"; expression: (chained.evaluations.count++, r5 + 1) },
                ExpressionRole { name: "r7"; expression: (chained.evaluations.count++, r6 * 2) }
            ]
        }
    }

    // Roles that read other roles evaluate each of them once per row until something changes.
    function test_eachRoleEvaluatedOncePerRowAndChange() {
        var proxy = createTemporaryObject(chainedRoles, testCase)
        proxy.evaluations.count = 0
        compare(proxy.get(1, "r7"), 26)
        compare(proxy.evaluations.count, 7)
        var row = proxy.get(1)
        compare([row.r1, row.r2, row.r3, row.r4, row.r5, row.r6, row.r7],
                [1, 2, 3, 6, 12, 13, 26])
        compare(proxy.evaluations.count, 7)

        letters.setProperty(1, "weight", 2)
        compare(proxy.get(1, "r7"), 42)
        compare(proxy.evaluations.count, 14)
        compare(proxy.get(2, "r3"), 5)
        compare(proxy.evaluations.count, 17)
    }

    Component {
        id: cyclicRoles
        SortFilterProxyModel {
            sourceModel: letters
            proxyRoles: [
                ExpressionRole { name: "p"; expression: q === undefined ? "p" : "p" + q },
                ExpressionRole { name: "q"; expression: p === undefined ? "q" : "q" + p }
            ]
        }
    }

    // Roles that read each other: a role read during its own evaluation is invalid, whatever
    // was read before.
    function test_rolesReadingEachOther_data() {
        return [ { tag: "p first", order: ["p", "q", "p"] },
                 { tag: "q first", order: ["q", "p", "q"] } ]
    }

    function test_rolesReadingEachOther(data) {
        var proxy = createTemporaryObject(cyclicRoles, testCase)
        var expected = { p: "pq", q: "qp" }
        for (var i = 0; i < data.order.length; ++i)
            compare(proxy.get(0, data.order[i]), expected[data.order[i]])
        var row = proxy.get(0)
        compare([row.p, row.q], ["pq", "qp"])
    }
}
