import QtQuick 2.15
import QtTest 1.2
import Zento 3.0
import ZentoTest 1.0

TestCase {
    name: "SortFilterProxyModel"

    ListModel {
        id: people
        ListElement { name: "anna"; age: 31; group: "a" }
        ListElement { name: "bert"; age: 3; group: "b" }
        ListElement { name: "Carl"; age: 4; group: "a" }
        ListElement { name: "dora"; age: 17; group: "c" }
    }

    SortFilterProxyModel {
        id: proxy
        sourceModel: people
        filters: ValueFilter { id: groupFilter; roleName: "group"; value: "a"; enabled: false }
        sorters: LocaleAwareSorter { roleName: "name"; ascendingOrder: false }
        proxyRoles: ExpressionRole { name: "label"; expression: name + " (" + age + ")" }
    }
    ModelTester { model: proxy }

    Instantiator {
        id: rows
        model: proxy
        delegate: QtObject { property string label: model.label }
    }

    SignalSpy { id: filterFinished; target: proxy; signalName: "filterFinished" }

    function init() {
        proxy.delayed = false
        groupFilter.enabled = false
        filterFinished.clear()
    }

    function test_delegatesReadProxyRoles() {
        compare(rows.count, 4)
        compare(rows.objectAt(0).label, "dora (17)")
        compare(rows.objectAt(3).label, "anna (31)")
    }

    function test_get() {
        compare(proxy.count, 4)
        compare(proxy.get(1).name, "Carl")
        compare(proxy.get(1, "label"), "Carl (4)")
        compare(proxy.get(9, "name"), undefined)
        compare(proxy.roleForName("label"), 3)
        compare(proxy.mapToSource(0), 3)
        compare(proxy.mapFromSource(3), 0)
        compare(proxy.columnCount(), 1)
    }

    function test_filterAndSourceChanges() {
        groupFilter.enabled = true
        compare(proxy.count, 2)
        compare(rows.count, 2)
        people.setProperty(1, "group", "a")
        compare(proxy.count, 3)
        compare(proxy.get(2).name, "anna")
        people.setProperty(1, "group", "b")
        compare(proxy.count, 2)
    }

    function test_delayedMode() {
        proxy.delayed = true
        groupFilter.enabled = true
        groupFilter.value = "c"
        groupFilter.roleName = "group"
        compare(filterFinished.count, 0)
        filterFinished.wait()
        compare(filterFinished.count, 1)
        compare(proxy.count, 1)
        wait(0)
        compare(filterFinished.count, 1)
        proxy.delayed = false
        groupFilter.value = "a"
    }
}
