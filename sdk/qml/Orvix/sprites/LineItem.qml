import QtQuick 2.12

// A poly-line drawn on a canvas; its size is the bounding box of its points (and the origin)
// plus the line width on every side.
Item {
    id: item

    property var points: [{"x": 0, "y": 0}]
    property real lineWidth: 1
    property color color: "black"
    property bool rounded: false

    // The points that can be drawn: an array's entries with finite coordinates.
    readonly property var __points: __drawable(points)
    readonly property var __bounds: __measure(__points)

    width: __bounds.width + 2 * lineWidth
    height: __bounds.height + 2 * lineWidth

    function __drawable(list) {
        var drawable = []
        if (!Array.isArray(list))
            return drawable
        for (var i = 0; i < list.length; ++i) {
            var point = list[i]
            if (point && isFinite(point.x) && isFinite(point.y))
                drawable.push(point)
        }
        return drawable
    }

    function __measure(list) {
        var minX = 0, minY = 0, maxX = 0, maxY = 0
        for (var i = 0; i < list.length; ++i) {
            minX = Math.min(minX, list[i].x)
            minY = Math.min(minY, list[i].y)
            maxX = Math.max(maxX, list[i].x)
            maxY = Math.max(maxY, list[i].y)
        }
        return {"x": minX, "y": minY, "width": maxX - minX, "height": maxY - minY}
    }

    on__PointsChanged: canvas.requestPaint()
    onLineWidthChanged: canvas.requestPaint()
    onColorChanged: canvas.requestPaint()
    onRoundedChanged: canvas.requestPaint()

    // Drawn at the image resolution and scaled back, so that edges stay sharp.
    Canvas {
        id: canvas
        readonly property real __resolution: typeof internalContentScaleFactorForImages === "number"
                                             && internalContentScaleFactorForImages > 0
                                             ? 1 / internalContentScaleFactorForImages : 1
        transformOrigin: Item.TopLeft
        scale: 1 / __resolution
        width: item.width * __resolution
        height: item.height * __resolution
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()

        onPaint: {
            var ctx = getContext("2d")
            ctx.reset()
            var list = item.__points
            if (list.length === 0)
                return
            ctx.scale(__resolution, __resolution)
            ctx.translate(item.lineWidth - item.__bounds.x, item.lineWidth - item.__bounds.y)
            ctx.strokeStyle = item.color
            ctx.lineWidth = item.lineWidth
            ctx.beginPath()
            ctx.moveTo(list[0].x, list[0].y)
            for (var i = 1; i < list.length; ++i)
                ctx.lineTo(list[i].x, list[i].y)
            ctx.stroke()
            if (item.rounded) {
                ctx.fillStyle = item.color
                var ends = [list[0], list[list.length - 1]]
                for (var j = 0; j < ends.length; ++j) {
                    ctx.beginPath()
                    ctx.arc(ends[j].x, ends[j].y, item.lineWidth / 2, 0, 2 * Math.PI)
                    ctx.fill()
                }
            }
        }
    }
}
