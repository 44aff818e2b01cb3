import QtQuick 2.15
import QtTest 1.15
import Zento 3.0

// The table model under the sort/filter proxy model: its columns exposed as roles, sorted and
// filtered, as the model of a list.
Item {
    width: 200
    height: 300

    DynamicTableModel {
        id: people
        DynamicTableModelColumn { display: "name" }
        DynamicTableModelColumn { display: "age" }
        rows: [
            {name: "Ada", age: 36},
            {name: "Alan", age: 41},
            {name: "Grace", age: 85},
            {name: "Linus", age: 54}
        ]
    }

    SortFilterProxyModel {
        id: proxy
        sourceModel: people
        columnRoleNames: ["name", "age"]
        sorters: RoleSorter { roleName: "age"; ascendingOrder: false }
        filters: ValueFilter { id: hideAlan; roleName: "name"; value: "Alan"; inverted: true }
    }

    ListView {
        id: list
        anchors.fill: parent
        model: proxy
        delegate: Text { text: name + " " + age; height: 20 }
    }

    TestCase {
        name: "DynamicTableModelUnderProxy"
        when: windowShown

        function texts() {
            var result = []
            list.forceLayout()
            for (var i = 0; i < list.count; ++i)
                result.push(list.itemAtIndex(i).text)
            return result
        }

        function init() {
            people.rows = [
                {name: "Ada", age: 36},
                {name: "Alan", age: 41},
                {name: "Grace", age: 85},
                {name: "Linus", age: 54}
            ]
            hideAlan.enabled = true
        }

        function test_sortedAndFiltered() {
            compare(proxy.count, 3)
            compare(texts(), ["Grace 85", "Linus 54", "Ada 36"])
        }

        function test_followsTheTable() {
            people.appendRow({name: "Barbara", age: 60})
            people.setData(people.index(0, 1), "display", 90)
            people.removeRow(2)
            compare(texts(), ["Ada 90", "Barbara 60", "Linus 54"])
            hideAlan.enabled = false
            compare(texts(), ["Ada 90", "Barbara 60", "Linus 54", "Alan 41"])
        }
    }
}
