.pragma library

// The order of a container's entries (tabs, reels, sprites) made from its child items, after
// children were added, removed or moved from outside the container's own functions: by the
// program, or by a reload of the app's files. order is the entries' order now, known the
// children as last seen, items the children now (both only those that make entries).
// Entries whose children left drop out, and the others keep their order, also where the
// container's functions chose it; a new child becomes the entry before the entry of the child
// that follows it, or the last entry. When children changed their places among each other, the
// order becomes the children's, as the container would show them when loaded that way.
function follow(order, known, items) {
    var kept = known.filter(function (item) { return items.indexOf(item) >= 0 })
    var keptNow = items.filter(function (item) { return kept.indexOf(item) >= 0 })
    if (kept.some(function (item, i) { return keptNow[i] !== item }))
        return items.slice()
    var result = order.filter(function (entry) { return items.indexOf(entry) >= 0 })
    for (var i = items.length - 1; i >= 0; i--) {
        if (result.indexOf(items[i]) >= 0)
            continue
        var next = i + 1 < items.length ? result.indexOf(items[i + 1]) : -1
        result.splice(next >= 0 ? next : result.length, 0, items[i])
    }
    return result
}

function same(a, b) {
    return a.length === b.length && a.every(function (entry, i) { return b[i] === entry })
}
