import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// A keyed replacement under a list view: the view shows what a fresh start with the same
// records shows, no delegate carries the state of another record, and where the view keeps its
// delegates each stays with its record and the current row follows its key.
TestCase {
    id: testCase
    name: "JsonListModelViews"
    when: windowShown
    width: 200
    height: 200

    JsonListModel {
        id: keyed
        keyField: "id"
    }

    Component {
        id: rowDelegate
        Rectangle {
            width: 200
            height: 20
            property string key: model.id
            property string label: model.title
            // What the user entered in the row.
            property string typed: ""
        }
    }

    ListView {
        id: view
        width: 200
        height: 200
        model: keyed
        delegate: rowDelegate
    }

    Component {
        id: freshStart
        Item {
            property alias view: freshView
            property alias model: freshModel
            JsonListModel {
                id: freshModel
                keyField: "id"
            }
            ListView {
                id: freshView
                width: 200
                height: 200
                model: freshModel
                delegate: rowDelegate
            }
        }
    }

    function keys(count) {
        var list = []
        for (var i = 0; i < count; ++i)
            list.push("k" + i)
        return list
    }

    function records(list, changed) {
        return list.map(function(key) {
            return { id: key, title: (changed && changed.indexOf(key) >= 0 ? "New " : "Item ") + key }
        })
    }

    function moved(list, key, row) {
        var result = list.filter(function(other) { return other !== key })
        result.splice(row, 0, key)
        return result
    }

    function inSight(list, item) {
        return item.y + item.height > list.contentY && item.y < list.contentY + list.height
    }

    function test_replacement_data() {
        var forty = keys(40)
        var comings = forty.filter(function(key) { return key !== "k0" && key !== "k1" })
        comings.splice(3, 0, "x", "y")
        var longComings = keys(5000).reverse().filter(function(key) {
            return key !== "k4998" && key !== "k4991" && key !== "k2500"
        })
        longComings.splice(4, 0, "x", "y")
        longComings.splice(2000, 0, "z")
        return [
            { tag: "a record moves past the current one", before: forty,
              after: moved(forty, "k3", 39), current: "k5", scroll: 0, keepsDelegates: true },
            { tag: "the current record moves up", before: forty, after: moved(forty, "k7", 1),
              current: "k7", scroll: 40, keepsDelegates: true },
            { tag: "records come, go and change around the current one", before: forty,
              after: comings, changed: ["k6", "k8"], current: "k6", scroll: 20,
              keepsDelegates: true },
            { tag: "reversed", before: forty, after: forty.slice().reverse(), current: "k2",
              scroll: 300, keepsDelegates: true },
            { tag: "a long list reversed", before: keys(5000), after: keys(5000).reverse(),
              current: "k4", scroll: 60000, keepsDelegates: false },
            { tag: "a long list reversed while records come, go and change",
              before: keys(5000), after: longComings, changed: ["k4990", "k4993"],
              current: "k4", scroll: 200, keepsDelegates: false },
        ]
    }

    function test_replacement(data) {
        keyed.source = []
        keyed.source = records(data.before)
        view.currentIndex = data.before.indexOf(data.current)
        view.forceLayout()
        view.contentY = view.originY + data.scroll
        view.forceLayout()
        // The delegates in sight, each with what the user entered in it.
        var delegates = {}
        for (var row = 0; row < view.count; ++row) {
            var item = view.itemAtIndex(row)
            if (item) {
                item.typed = item.key
                if (inSight(view, item))
                    delegates[item.key] = item
            }
        }
        var currentItem = view.currentItem
        compare(currentItem.key, data.current)

        keyed.source = records(data.after, data.changed)
        view.forceLayout()
        compare(view.count, data.after.length)
        if (data.keepsDelegates) {
            compare(view.currentIndex, data.after.indexOf(data.current))
            verify(view.currentItem === currentItem, "the current row keeps its delegate")
        }
        for (row = 0; row < view.count; ++row) {
            item = view.itemAtIndex(row)
            if (!item)
                continue
            verify(item.typed === "" || item.typed === item.key,
                   "row " + row + " shows " + item.key + " with the state of " + item.typed)
            if (data.keepsDelegates && inSight(view, item) && delegates[item.key] !== undefined)
                verify(item === delegates[item.key], "the delegate of " + item.key + " is kept")
        }

        // A fresh start with the same records, scrolled to the same place: the same rows in
        // sight, at the same places. A list view's items stand where its moves left them, its
        // origin with them.
        var fresh = createTemporaryObject(freshStart, testCase)
        fresh.model.source = records(data.after, data.changed)
        fresh.view.forceLayout()
        fresh.view.contentY = fresh.view.originY + view.contentY - view.originY
        fresh.view.forceLayout()
        compare(fresh.view.count, view.count)
        var rowsInSight = 0
        for (row = 0; row < view.count; ++row) {
            var expected = fresh.view.itemAtIndex(row)
            if (!expected || !inSight(fresh.view, expected))
                continue
            ++rowsInSight
            item = view.itemAtIndex(row)
            verify(item, "row " + row + " has a delegate")
            compare(item.key, expected.key)
            compare(item.label, expected.label)
            compare(item.y - view.contentY, expected.y - fresh.view.contentY)
        }
        compare(rowsInSight, 10)
    }

    // A list whose model is given another source by a handler of one of the steps that a
    // replacement announces (a page that loads on when rows arrive): the second source follows
    // the first, and the rows and delegates end as those of the second.
    Component {
        id: answeringList
        ListView {
            property var pending: null
            width: 200
            height: 200
            model: JsonListModel {
                id: answeringModel
                keyField: "id"
            }
            delegate: rowDelegate
            function answer() {
                if (!pending)
                    return
                var next = pending
                pending = null
                answeringModel.source = next
            }
            Connections {
                target: answeringModel
                function onRowsInserted() { answer() }
                function onRowsRemoved() { answer() }
                function onRowsMoved() { answer() }
                function onDataChanged() { answer() }
                function onLayoutChanged() { answer() }
                function onModelReset() { answer() }
            }
        }
    }

    function test_sourceGivenDuringAStep_data() {
        return [
            { tag: "rows inserted, then reversed", first: keys(5), second: keys(8),
              third: keys(8).reverse() },
            { tag: "rows removed, then inserted", first: keys(8), second: ["k1", "k3", "k5"],
              third: ["k0", "k1", "k2", "k3", "k9"] },
            { tag: "a layout change, then rows removed", first: keys(300),
              second: keys(300).reverse(), third: ["k7", "k2"] },
            { tag: "a row changed, then moved", first: keys(6), second: keys(6), changed: ["k2"],
              third: ["k5", "k0", "k1", "k2", "k3", "k4"] },
            { tag: "a reset, then a reversal", first: keys(3), second: keys(400),
              third: keys(400).reverse() }
        ]
    }

    function test_sourceGivenDuringAStep(data) {
        var list = createTemporaryObject(answeringList, testCase)
        list.model.source = records(data.first)
        list.forceLayout()
        list.pending = records(data.third)
        list.model.source = records(data.second, data.changed)
        compare(list.pending, null)
        list.forceLayout()
        compare(list.model.count, data.third.length)
        compare(list.count, data.third.length)
        for (var row = 0; row < data.third.length; ++row) {
            compare(list.model.get(row).id, data.third[row])
            var item = list.itemAtIndex(row)
            if (item)
                compare(item.key, data.third[row])
        }
    }
}
