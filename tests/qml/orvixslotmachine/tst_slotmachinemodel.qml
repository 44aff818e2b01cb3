import QtQuick 2.12
import QtTest 1.12
import Orvix 2.0

// The symbols of a reel expanded by frequency and shuffled.
TestCase {
    name: "SlotMachineModel"

    Component {
        id: modelComponent
        SlotMachineModel {}
    }

    function counts(items) {
        var result = {}
        for (var i = 0; i < items.length; ++i)
            result[items[i].type] = (result[items[i].type] || 0) + 1
        return result
    }

    function test_expansion_data() {
        return [
            { tag: "frequency object and number", symbols: { "cherry": { frequency: 3 }, "seven": 1 },
              counts: { "cherry": 3, "seven": 1 } },
            { tag: "default frequency", symbols: { "bar": {}, "bell": { data: "b" } },
              counts: { "bar": 1, "bell": 1 } },
            { tag: "zero and negative frequencies", symbols: { "a": 0, "b": -2, "c": 2 },
              counts: { "c": 2 } },
            { tag: "fractional frequency", symbols: { "a": 2.7 }, counts: { "a": 2 } },
            { tag: "nothing", symbols: {}, counts: {} },
        ]
    }

    function test_expansion(data) {
        var model = createTemporaryObject(modelComponent, null, { symbols: data.symbols })
        var items = model.createItems()
        compare(counts(items), data.counts)
        var total = 0
        for (var type in data.counts)
            total += data.counts[type]
        compare(items.length, total)
    }

    function test_entries() {
        var model = createTemporaryObject(modelComponent, null, {
            symbols: { "cherry": { frequency: 3, data: { payout: 5 } }, "seven": 1 },
            shuffle: false
        })
        var items = model.createItems()
        compare(items.map(function (item) { return item.type }),
                ["cherry", "cherry", "cherry", "seven"])
        compare(items[0].frequency, 3)
        compare(items[0].data, { payout: 5 })
        compare(items[3].data, null)
        compare(items[3].frequency, 1)
        // Separate objects for each copy.
        verify(items[0] !== items[1])
    }

    function test_seededShuffleRepeats() {
        var symbols = { "a": 5, "b": 5, "c": 5, "d": 5 }
        var first = createTemporaryObject(modelComponent, null, { symbols: symbols, randomSeed: 7 })
        var second = createTemporaryObject(modelComponent, null, { symbols: symbols, randomSeed: 7 })
        var types = function (items) { return items.map(function (item) { return item.type }) }
        var a1 = types(first.createItems()), a2 = types(first.createItems())
        compare(types(second.createItems()), a1)
        compare(types(second.createItems()), a2)
        // Successive shuffles differ, and the shuffle moved the key order.
        verify(JSON.stringify(a1) !== JSON.stringify(a2))
        verify(JSON.stringify(a1) !== JSON.stringify(types(createTemporaryObject(modelComponent,
                null, { symbols: symbols, shuffle: false }).createItems())))
        // A new seed starts a new sequence; setting the old one again repeats it.
        first.randomSeed = 8
        verify(JSON.stringify(types(first.createItems())) !== JSON.stringify(a1))
        first.randomSeed = 7
        compare(types(first.createItems()), a1)
    }

    // Every item ends up in each place about equally often: a Fisher-Yates shuffle, not a
    // biased one.
    function test_shuffleIsUniform() {
        var model = createTemporaryObject(modelComponent, null, {
            symbols: { "a": 1, "b": 1, "c": 1 }, randomSeed: 1234 })
        var orders = {}
        var runs = 6000
        for (var i = 0; i < runs; ++i) {
            var key = model.createItems().map(function (item) { return item.type }).join("")
            orders[key] = (orders[key] || 0) + 1
        }
        compare(Object.keys(orders).length, 6)
        for (key in orders)
            verify(Math.abs(orders[key] - runs / 6) < runs / 6 * 0.1, key + ": " + orders[key])
    }
}
