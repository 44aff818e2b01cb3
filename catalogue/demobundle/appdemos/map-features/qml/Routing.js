.pragma library

// Walking routes over the town's street network: a node per crossing, an edge per street
// section between two crossings.

function metres(lat1, lon1, lat2, lon2) {
    var rad = Math.PI / 180
    var dLat = (lat2 - lat1) * rad
    var dLon = (lon2 - lon1) * rad
    var h = Math.sin(dLat / 2) * Math.sin(dLat / 2)
            + Math.cos(lat1 * rad) * Math.cos(lat2 * rad) * Math.sin(dLon / 2) * Math.sin(dLon / 2)
    return 2 * 6371000 * Math.asin(Math.sqrt(h))
}

function nearestNode(network, lat, lon) {
    var best = null
    var bestDistance = Infinity
    for (var i = 0; i < network.nodes.length; i++) {
        var node = network.nodes[i]
        var d = metres(lat, lon, node.lat, node.lon)
        if (d < bestDistance) {
            best = node
            bestDistance = d
        }
    }
    return best
}

// The shortest way from one point to another along the streets: {path: [{latitude,
// longitude}], metres, streets: [names in walking order]}, or null when there is none.
function route(network, fromLat, fromLon, toLat, toLon) {
    var start = nearestNode(network, fromLat, fromLon)
    var goal = nearestNode(network, toLat, toLon)
    if (!start || !goal)
        return null
    var byId = {}
    var links = {}
    network.nodes.forEach(function (node) {
        byId[node.id] = node
        links[node.id] = []
    })
    network.edges.forEach(function (edge) {
        var a = byId[edge[0]], b = byId[edge[1]]
        var length = metres(a.lat, a.lon, b.lat, b.lon)
        links[a.id].push({ to: b.id, length: length, street: edge[2] })
        links[b.id].push({ to: a.id, length: length, street: edge[2] })
    })
    // Dijkstra over the few dozen crossings.
    var distance = {}, previous = {}, done = {}
    distance[start.id] = 0
    for (;;) {
        var current = null
        for (var id in distance) {
            if (!done[id] && (current === null || distance[id] < distance[current]))
                current = id
        }
        if (current === null)
            return null
        if (current === goal.id)
            break
        done[current] = true
        links[current].forEach(function (link) {
            var d = distance[current] + link.length
            if (distance[link.to] === undefined || d < distance[link.to]) {
                distance[link.to] = d
                previous[link.to] = { from: current, street: link.street }
            }
        })
    }
    var nodes = [goal.id]
    var streets = []
    for (var at = goal.id; previous[at]; at = previous[at].from) {
        nodes.unshift(previous[at].from)
        if (streets[0] !== previous[at].street)
            streets.unshift(previous[at].street)
    }
    var path = [{ latitude: fromLat, longitude: fromLon }]
    nodes.forEach(function (id) {
        path.push({ latitude: byId[id].lat, longitude: byId[id].lon })
    })
    path.push({ latitude: toLat, longitude: toLon })
    var total = metres(fromLat, fromLon, start.lat, start.lon) + distance[goal.id]
                + metres(goal.lat, goal.lon, toLat, toLon)
    return { path: path, metres: Math.round(total), streets: streets,
             startNode: start.id }
}
