import QtQuick 2.12
import "Points.js" as Points

// A polygon drawn on a canvas: filled with a repeated texture or a colour, or stroked; its
// size is the bounding box of its vertices (and the origin).
Item {
    id: item

    property var vertices: []
    property color color: "black"
    property bool fill: false
    property bool close: true
    property url texture

    readonly property var __points: Points.drawable(vertices)
    readonly property var __bounds: Points.bounds(__points)

    width: __bounds.width
    height: __bounds.height

    on__PointsChanged: canvas.requestPaint()
    onColorChanged: canvas.requestPaint()
    onFillChanged: canvas.requestPaint()
    onCloseChanged: canvas.requestPaint()
    onTextureChanged: {
        if (texture.toString() !== "")
            canvas.loadImage(texture.toString())
        canvas.requestPaint()
    }

    Canvas {
        id: canvas
        readonly property real __resolution: Points.resolution(internalContentScaleFactorForImages)
        transformOrigin: Item.TopLeft
        scale: 1 / __resolution
        width: item.width * __resolution
        height: item.height * __resolution
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onImageLoaded: requestPaint()
        Component.onCompleted: {
            if (item.texture.toString() !== "")
                loadImage(item.texture.toString())
        }

        onPaint: {
            var ctx = getContext("2d")
            ctx.reset()
            var list = item.__points
            if (list.length === 0)
                return
            ctx.scale(__resolution, __resolution)
            ctx.translate(-item.__bounds.x, -item.__bounds.y)
            ctx.beginPath()
            ctx.moveTo(list[0].x, list[0].y)
            for (var i = 1; i < list.length; ++i)
                ctx.lineTo(list[i].x, list[i].y)
            if (item.close)
                ctx.closePath()
            if (item.texture.toString() !== "") {
                // The whole loaded image is the repeated fill pattern.
                var texture = item.texture.toString()
                if (isImageLoaded(texture)) {
                    ctx.save()
                    ctx.clip()
                    ctx.fillStyle = ctx.createPattern(texture, "repeat")
                    ctx.fillRect(item.__bounds.x, item.__bounds.y, item.width, item.height)
                    ctx.restore()
                }
                return
            }
            if (item.fill) {
                ctx.fillStyle = item.color
                ctx.fill()
                return
            }
            ctx.strokeStyle = item.color
            ctx.stroke()
        }
    }
}
