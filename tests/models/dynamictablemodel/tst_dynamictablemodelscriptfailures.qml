import QtQuick 2.15
import QtTest 1.15
import Zento 3.0

// Column functions that throw, and roles that cannot be written, as a view or a script meets
// them: each is reported, and nothing claims a change that did not happen.
TestCase {
    name: "DynamicTableModelScriptFailures"

    DynamicTableModel {
        id: ages

        DynamicTableModelColumn { display: "name" }
        DynamicTableModelColumn {
            display: function(modelIndex) {
                var row = ages.getRow(modelIndex.row)
                if (row.name === "bad")
                    throw new Error("no age for bad")
                return row.age
            }
            setDisplay: function(modelIndex, value) { throw new Error("ages are read-only") }
            edit: function(modelIndex) { return ages.getRow(modelIndex.row).age }
        }

        rows: [
            { name: "ok", age: 3 },
            { name: "bad", age: 4 }
        ]
    }

    SignalSpy { id: dataChanged; target: ages; signalName: "dataChanged" }

    function init() {
        dataChanged.clear()
    }

    function test_throwingGetterWarns() {
        ignoreWarning(new RegExp("data\\(\\): the getter of role \"display\" at column 1 threw "
                                 + "Error: no age for bad"))
        compare(ages.data(ages.index(1, 1), "display"), undefined)
        compare(ages.data(ages.index(0, 1), "display"), 3)
    }

    function test_failedWritesReturnFalse_data() {
        return [
            { tag: "setter throws", role: "display",
              warning: "setData\\(\\): the setter of role \"display\" at column 1 threw "
                       + "Error: ages are read-only" },
            { tag: "no setter", role: "edit",
              warning: "setData\\(\\): no setter for role \"edit\" at column 1" },
        ]
    }

    function test_failedWritesReturnFalse(data) {
        ignoreWarning(new RegExp(data.warning))
        verify(!ages.setData(ages.index(0, 1), data.role, 5))
        compare(dataChanged.count, 0)
        compare(ages.data(ages.index(0, 1), data.role), 3)
    }
}
