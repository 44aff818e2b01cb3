.pragma library

// The points of a line or polygon that can be drawn: an array's entries with finite
// coordinates; anything else gives none.
function drawable(list) {
    var points = []
    if (!Array.isArray(list))
        return points
    for (var i = 0; i < list.length; ++i) {
        var point = list[i]
        if (point && isFinite(point.x) && isFinite(point.y))
            points.push(point)
    }
    return points
}

// The bounding box of the points and the origin.
function bounds(points) {
    var minX = 0, minY = 0, maxX = 0, maxY = 0
    for (var i = 0; i < points.length; ++i) {
        minX = Math.min(minX, points[i].x)
        minY = Math.min(minY, points[i].y)
        maxX = Math.max(maxX, points[i].x)
        maxY = Math.max(maxY, points[i].y)
    }
    return {"x": minX, "y": minY, "width": maxX - minX, "height": maxY - minY}
}

// The resolution a canvas draws at to stay sharp: the inverse of the image content scale.
function resolution(internalContentScale) {
    return typeof internalContentScale === "number" && isFinite(internalContentScale)
            && internalContentScale > 0 ? 1 / internalContentScale : 1
}
