import QtQuick 2.12
import OrvixApps 1.0

// An on/off switch: a click toggles it, and its knob can be dragged across; released past
// the middle it turns on, before the middle off.
Item {
    id: control

    property bool checked: false
    property color backgroundColorOn: Theme.isAndroid ? Theme.tintLightColor : Theme.tintColor
    property color backgroundColorOnPressed: Theme.tintLightColor
    property color backgroundColorOff: Theme.isAndroid ? Theme.controlBackgroundColor : "white"
    property color backgroundColorOffPressed: Qt.lighter(Theme.controlBackgroundColor, 1.1)
    property color backgroundBorderColor: effectiveChecked ? backgroundColorOn
                                                           : backgroundColorOffPressed
    property real backgroundBorderWidth: Theme.isAndroid ? 0 : height * 0.048
    property real knobBorderWidth: Theme.isAndroid ? 0 : height * 0.048
    property color knobColorOff: "white"
    property color knobColorOn: Theme.isAndroid ? Theme.tintColor : "white"
    property color knobBorderColor: Theme.isAndroid ? "transparent" : backgroundColorOffPressed
    property bool dropShadow: true
    property bool updateChecked: true
    readonly property bool pressed: area.pressed
    readonly property bool effectiveChecked: area.drag.active ? __knobPastMiddle : checked

    signal toggled

    function toggle() {
        setChecked(!checked)
    }

    function setChecked(value) {
        if (value === checked)
            return
        if (updateChecked)
            checked = value
        toggled()
    }

    readonly property real __knobSize: height - 2 * backgroundBorderWidth
    readonly property real __minimumX: backgroundBorderWidth
    readonly property real __maximumX: width - backgroundBorderWidth - __knobSize
    readonly property real __restX: checked ? __maximumX : __minimumX
    readonly property bool __knobPastMiddle: handle.x > (__minimumX + __maximumX) / 2
    property bool __dragged: false
    property bool __completed: false

    height: Theme.dp(Theme.isAndroid ? 20 : 30)
    width: height / (Theme.isAndroid ? 0.58 : 0.60)

    // The drop shadow draws the switch into a texture, which cannot take a size that is not a
    // number, endless or beyond any texture: such a size is refused and the previous one stays.
    readonly property real __largestSize: 16384
    property var __sizeKept: ({ width: width, height: height })

    function __keepSize(name) {
        var value = control[name]
        // A size can change before the record is made (while the switch is being laid out).
        if (!__sizeKept)
            __sizeKept = { width: 0, height: 0 }
        if (isFinite(value) && Math.abs(value) <= __largestSize) {
            __sizeKept[name] = value
            return
        }
        console.warn("AppSwitch: " + name + " " + value + " refused; a size is a number up to "
                     + __largestSize)
        control[name] = __sizeKept[name]
    }

    onWidthChanged: __keepSize("width")
    onHeightChanged: __keepSize("height")

    Component.onCompleted: __completed = true

    onEffectiveCheckedChanged: {
        if (visible && __completed && typeof nativeUtils !== "undefined" && nativeUtils
                && typeof nativeUtils.provideImpactFeedback === "function")
            nativeUtils.provideImpactFeedback()
    }

    function __restHandle() {
        handle.x = Qt.binding(function () { return control.__restX })
    }

    // The knob rests on this invisible item, which the finger drags.
    Item {
        id: handle
        x: control.__restX
        width: control.__knobSize
        height: control.__knobSize
        Behavior on x {
            enabled: !area.drag.active
            NumberAnimation { duration: 150; easing.type: Easing.InOutQuad }
        }
    }

    Rectangle {
        objectName: "background"
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        height: Theme.isAndroid ? parent.height * 2 / 3 : parent.height
        radius: height / 2
        border.width: control.backgroundBorderWidth
        border.color: control.backgroundBorderColor
        color: control.effectiveChecked
               ? (control.pressed ? control.backgroundColorOnPressed : control.backgroundColorOn)
               : (control.pressed ? control.backgroundColorOffPressed : control.backgroundColorOff)
        Behavior on color { ColorAnimation { duration: 150 } }
        Behavior on border.color { ColorAnimation { duration: 150 } }
    }

    ControlShadow {
        anchors.fill: knob
        source: knob
        visible: control.dropShadow
        radius: Math.min(0.1 * control.height, 16)
        samples: 9
        color: Qt.rgba(0, 0, 0, 0.3)
    }

    Rectangle {
        id: knob
        objectName: "knob"
        readonly property real stretch: Theme.isIos && control.pressed ? 0.2 * height : 0
        x: control.checked && !area.drag.active ? handle.x - stretch : handle.x
        anchors.verticalCenter: parent.verticalCenter
        height: control.__knobSize
        width: height + stretch
        radius: height / 2
        border.width: control.knobBorderWidth
        border.color: control.knobBorderColor
        color: control.effectiveChecked ? control.knobColorOn : control.knobColorOff
        Behavior on color { ColorAnimation { duration: 150 } }
        Behavior on width { NumberAnimation { duration: 150 } }
    }

    RippleMouseArea {
        id: area
        anchors.fill: parent
        circularBackground: true
        radius: knob.height
        fixedPosition: false
        touchPoint: Qt.point(knob.x + knob.width / 2, height / 2)
        centerAnimation: true
        cancelOnMouseMove: false
        drag.target: handle
        drag.axis: Drag.XAxis
        drag.minimumX: control.__minimumX
        drag.maximumX: control.__maximumX
        drag.onActiveChanged: {
            if (drag.active)
                control.__dragged = true
        }
        onPressed: control.__dragged = false
        onReleased: {
            if (!control.__dragged)
                return
            control.setChecked(control.__knobPastMiddle)
            // Once the drag has ended, so that the knob glides back to rest.
            Qt.callLater(control.__restHandle)
        }
        onCanceled: control.__restHandle()
        onClicked: {
            if (!control.__dragged)
                control.toggle()
        }
    }
}
