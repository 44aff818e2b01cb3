import QtQuick 2.12
import OrvixApps 1.0

// A speech bubble pointing at a target item, over a background that darkens everything but a
// soft highlight around the target.
AppOverlay {
    id: toolTip

    property Item target: null
    property string text
    property real highlightSpread: 6
    property Gradient highlightGradient: Gradient {
        GradientStop { position: 0.0; color: "black" }
        GradientStop { position: 0.1; color: "black" }
        GradientStop { position: 0.15; color: Qt.rgba(0, 0, 0, 0.6) }
        GradientStop { position: 0.5; color: "transparent" }
        GradientStop { position: 1.0; color: "transparent" }
    }
    property bool hideBubble: false
    property color color: Theme.tintColor
    property real radius: Theme.dp(4)
    property real arrowSize: Theme.dp(8)
    property color textColor: Theme.backgroundColor
    property real textSize: Theme.sp(16)
    property real horizontalMargin: Theme.dp(2)
    property real verticalMargin: 0
    property real horizontalPadding: Theme.dp(Theme.contentPadding)
    property real verticalPadding: Theme.dp(Theme.contentPadding)
    property real maximumContentWidth: Math.max(0, Math.min(Theme.dp(300), width - 2 * (horizontalPadding + horizontalMargin)))
    property Component contentComponent: AppText {
        text: toolTip.text
        textFormat: Text.PlainText
        color: toolTip.textColor
        font.pixelSize: toolTip.textSize
        width: Math.min(implicitWidth, toolTip.maximumContentWidth)
        wrapMode: Text.Wrap
    }

    // Where the bubble goes, in the overlay's content area.
    readonly property bool placedAbove: __targetCenter.y > height / 2 - height / 6
    readonly property alias bubble: bubble

    property bool __reopening: false
    property rect __targetRect: Qt.rect(0, 0, 0, 0)
    readonly property point __targetCenter: Qt.point(__targetRect.x + __targetRect.width / 2,
                                                     __targetRect.y + __targetRect.height / 2)
    // How far the arrow's tip reaches out of the bubble.
    readonly property real __arrowReach: arrowSize * Math.SQRT1_2 - Theme.dp(2)

    function __measureTarget() {
        if (!target || !contentItem)
            return
        var origin = target.mapToItem(contentItem, 0, 0)
        __targetRect = Qt.rect(origin.x, origin.y, target.width, target.height)
    }

    function __bubbleX() {
        var areaWidth = contentItem.width
        var w = bubbleFrame.width
        var centered = __targetCenter.x - w / 2
        if (__targetRect.width > w || (centered >= 0 && centered + w <= areaWidth))
            return centered
        var aligned = __targetCenter.x > areaWidth / 2 ? __targetRect.x + __targetRect.width - w
                                                       : __targetRect.x
        return Math.max(0, Math.min(areaWidth - w, aligned))
    }

    // A change of target or size while open closes the bubble, keeping the background, and
    // shows it again where it now belongs.
    function __replace() {
        if (!isOpen || __reopening)
            return
        __reopening = true
        close(true)
    }

    useSafeArea: false
    backgroundColor: Qt.rgba(0, 0, 0, 0.25)
    backgroundAnimationDuration: 200
    animationDuration: 200
    backgroundItem: Canvas {
        id: shade

        property real centerX: toolTip.__targetCenter.x + toolTip.contentItem.x
        property real centerY: toolTip.__targetCenter.y + toolTip.contentItem.y
        property real radiusX: toolTip.__highlightSize().width / 2
        property real radiusY: toolTip.__highlightSize().height / 2
        property bool moving: false

        Behavior on centerX { enabled: shade.moving; NumberAnimation { duration: 1.5 * toolTip.backgroundAnimationDuration; easing.type: Easing.InOutCubic } }
        Behavior on centerY { enabled: shade.moving; NumberAnimation { duration: 1.5 * toolTip.backgroundAnimationDuration; easing.type: Easing.InOutCubic } }
        Behavior on radiusX { enabled: shade.moving; NumberAnimation { duration: 1.5 * toolTip.backgroundAnimationDuration; easing.type: Easing.InOutCubic } }
        Behavior on radiusY { enabled: shade.moving; NumberAnimation { duration: 1.5 * toolTip.backgroundAnimationDuration; easing.type: Easing.InOutCubic } }

        onCenterXChanged: requestPaint()
        onCenterYChanged: requestPaint()
        onRadiusXChanged: requestPaint()
        onRadiusYChanged: requestPaint()
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()

        onPaint: {
            var ctx = getContext("2d")
            ctx.reset()
            ctx.fillStyle = toolTip.backgroundColor
            ctx.fillRect(0, 0, width, height)
            if (!toolTip.target || radiusX <= 0 || radiusY <= 0)
                return
            ctx.save()
            ctx.globalCompositeOperation = "destination-out"
            ctx.translate(centerX, centerY)
            ctx.scale(radiusX, radiusY)
            var gradient = ctx.createRadialGradient(0, 0, 0, 0, 0, 1)
            var stops = toolTip.highlightGradient ? toolTip.highlightGradient.stops : []
            for (var i = 0; i < stops.length; ++i)
                gradient.addColorStop(stops[i].position, stops[i].color)
            ctx.fillStyle = gradient
            ctx.fillRect(-1, -1, 2, 2)
            ctx.restore()
        }
    }

    function __highlightSize() {
        var w = __targetRect.width * highlightSpread
        var h = __targetRect.height * highlightSpread
        var longer = Math.max(w, h)
        return Qt.size(Math.max(w, longer / 2), Math.max(h, longer / 2))
    }

    openAnimation: NumberAnimation {
        target: bubbleFrame
        property: "grow"
        from: 0
        to: 1
        duration: toolTip.animationDuration
        easing.type: Easing.OutBack
        easing.overshoot: 0.9
    }
    closeAnimation: NumberAnimation {
        target: bubbleFrame
        property: "grow"
        to: 0
        duration: toolTip.animationDuration
        easing.type: Easing.InBack
    }

    onOpening: {
        __measureTarget()
        bubbleFrame.grow = 0
    }
    onClosed: {
        bubbleFrame.grow = 1
        if (__reopening)
            reopenTimer.start()
    }
    onTargetChanged: {
        if (backgroundItem)
            backgroundItem.moving = isOpen
        __replace()
    }
    onWidthChanged: __replace()
    onHeightChanged: __replace()

    Timer {
        id: reopenTimer
        interval: 50
        onTriggered: {
            toolTip.__reopening = false
            toolTip.open()
        }
    }

    // The bubble with its margins; scaled about the arrow's tip.
    Item {
        id: bubbleFrame

        property real grow: 1
        // The arrow's centre lies this far inside the bubble's edge.
        readonly property real arrowInset: Theme.dp(2)

        width: bubble.width + 2 * toolTip.horizontalMargin
        height: bubble.height + 2 * toolTip.verticalMargin
        x: toolTip.__bubbleX()
        y: toolTip.placedAbove
           ? toolTip.__targetRect.y - toolTip.__arrowReach - height
           : toolTip.__targetRect.y + toolTip.__targetRect.height + toolTip.__arrowReach
        visible: !toolTip.hideBubble
        transform: Scale {
            origin.x: bubble.x + arrow.x + arrow.width / 2
            origin.y: toolTip.placedAbove ? bubble.y + bubble.height + toolTip.__arrowReach
                                          : bubble.y - toolTip.__arrowReach
            xScale: bubbleFrame.grow
            yScale: bubbleFrame.grow
        }

        Rectangle {
            id: bubble
            objectName: "toolTipBubble"
            x: toolTip.horizontalMargin
            y: toolTip.verticalMargin
            width: contentLoader.width + 2 * toolTip.horizontalPadding
            height: contentLoader.height + 2 * toolTip.verticalPadding
            color: toolTip.color
            radius: toolTip.radius

            Rectangle {
                id: arrow
                objectName: "toolTipArrow"
                width: toolTip.arrowSize
                height: toolTip.arrowSize
                rotation: 45
                color: toolTip.color
                x: Math.max(toolTip.radius, Math.min(bubble.width - toolTip.radius - width,
                            toolTip.__targetCenter.x - bubbleFrame.x - bubble.x - width / 2))
                y: (toolTip.placedAbove ? bubble.height - bubbleFrame.arrowInset
                                        : bubbleFrame.arrowInset) - height / 2
                z: -1
            }

            Loader {
                id: contentLoader
                objectName: "toolTipContent"
                x: toolTip.horizontalPadding
                y: toolTip.verticalPadding
                sourceComponent: toolTip.contentComponent
            }
        }
    }
}
