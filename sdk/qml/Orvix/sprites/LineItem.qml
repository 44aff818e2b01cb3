import QtQuick 2.12
import "Points.js" as Points

// A poly-line drawn on a canvas; its size is the bounding box of its points (and the origin)
// plus the line width on every side.
Item {
    id: item

    property var points: [{"x": 0, "y": 0}]
    property real lineWidth: 1
    property color color: "black"
    property bool rounded: false

    readonly property var __points: Points.drawable(points)
    readonly property var __bounds: Points.bounds(__points)

    width: __bounds.width + 2 * lineWidth
    height: __bounds.height + 2 * lineWidth

    on__PointsChanged: canvas.requestPaint()
    onLineWidthChanged: canvas.requestPaint()
    onColorChanged: canvas.requestPaint()
    onRoundedChanged: canvas.requestPaint()

    // Drawn at the image resolution and scaled back, so that edges stay sharp.
    Canvas {
        id: canvas
        readonly property real __resolution: Points.resolution(internalContentScaleFactorForImages)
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
