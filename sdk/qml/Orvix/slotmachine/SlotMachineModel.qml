import QtQuick 2.12

// The symbols of a reel with their frequencies: {"cherry": {frequency: 3, data: ...},
// "seven": 1}. A reel gets frequency copies of every symbol, shuffled when shuffle is set.
// With randomSeed set to a number the shuffles repeat from run to run.
QtObject {
    id: model
    readonly property bool __isSlotMachineModel: true
    objectName: "__slotMachineModel"

    property var symbols: ({})
    property bool shuffle: true
    property var randomSeed: undefined

    property var __seedState: undefined

    onRandomSeedChanged: __seedState = undefined

    // A number in [0, 1): from the seeded sequence when randomSeed is a number, else random.
    function __random() {
        if (typeof randomSeed !== "number" || !isFinite(randomSeed))
            return Math.random()
        if (__seedState === undefined)
            __seedState = randomSeed >>> 0
        // A 32-bit mixing generator; its state lives in the model so every reel made from
        // it gets its own order, the same in every run.
        var t = (__seedState = (__seedState + 0x6D2B79F5) >>> 0)
        t = Math.imul(t ^ (t >>> 15), t | 1)
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61)
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296
    }

    // The reel's items: every symbol in key order, frequency times (1 when not given), each
    // a separate {type, frequency, data} object; then shuffled (Fisher-Yates).
    function createItems() {
        var items = []
        var table = symbols || {}
        for (var name in table) {
            var entry = table[name]
            var frequency = 1, data = null
            if (typeof entry === "number") {
                frequency = entry
            } else if (entry && typeof entry === "object") {
                if (entry.frequency !== undefined)
                    frequency = Number(entry.frequency)
                if (entry.data !== undefined)
                    data = entry.data
            }
            var copies = isFinite(frequency) && frequency > 0 ? Math.floor(frequency) : 0
            for (var c = 0; c < copies; ++c)
                items.push({ "type": name, "frequency": frequency, "data": data })
        }
        if (shuffle) {
            for (var i = items.length - 1; i > 0; --i) {
                var j = Math.floor(__random() * (i + 1))
                var swap = items[i]
                items[i] = items[j]
                items[j] = swap
            }
        }
        return items
    }
}
