import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// The keyed list model as a project uses it: a JavaScript array as the source, a delegate per
// record that survives patches of the array.
TestCase {
    id: testCase
    name: "JsonListModel"

    JsonListModel {
        id: model
        keyField: "id"
    }

    Repeater {
        id: repeater
        model: model
        delegate: Item {
            property string key: model.id
            property string label: model.title
        }
    }

    SignalSpy {
        id: resets
        target: model
        signalName: "modelReset"
    }

    function records(keys) {
        return keys.map(function(key) { return { id: key, title: "Item " + key } })
    }

    function test_patchKeepsDelegates() {
        model.source = records(["a", "b", "c"])
        compare(model.count, 3)
        compare(model.get(1).title, "Item b")
        var delegateOfB = repeater.itemAt(1)
        var delegateOfC = repeater.itemAt(2)
        resets.clear()

        var next = records(["b", "c", "d"])
        next[1].title = "C again"
        model.source = next
        compare(resets.count, 0)
        compare(model.count, 3)
        compare(model.get(2).id, "d")
        // b and c keep their delegates; c's shows the new title.
        verify(repeater.itemAt(0) === delegateOfB)
        verify(repeater.itemAt(1) === delegateOfC)
        compare(repeater.itemAt(1).label, "C again")
        compare(repeater.itemAt(2).key, "d")
        verify(model.get(3) === undefined)
    }

    function test_reversalKeepsDelegates() {
        var keys = []
        for (var i = 0; i < 300; ++i)
            keys.push("k" + i)
        model.source = records(keys)
        var delegates = []
        for (i = 0; i < keys.length; ++i)
            delegates.push(repeater.itemAt(i))
        resets.clear()

        model.source = records(keys.slice().reverse())
        compare(resets.count, 0)
        compare(repeater.count, keys.length)
        for (i = 0; i < keys.length; ++i) {
            var delegate = repeater.itemAt(i)
            verify(delegate === delegates[keys.length - 1 - i], "delegate at " + i)
            compare(delegate.key, keys[keys.length - 1 - i])
        }
    }

    function test_fields() {
        var limited = Qt.createQmlObject("import Zento 3.0\nJsonListModel { fields: [\"id\"] }",
                                         testCase)
        limited.source = records(["x"])
        compare(limited.count, 1)
        compare(limited.fields, ["id"])
        limited.destroy()
    }
}
