import QtQuick 2.12
import QtSensors 5.9

// Reports a shake: more than maxPeaks alternating strong sideways readings within one
// recording window.
Item {
    id: detector
    objectName: "shakeDetection"

    property real threshold: 10
    property int recordTimerInterval: 2000
    property int recordTimeoutInterval: 500
    property int maxPeaks: 2
    property int peakCount: 0
    property bool negativePeak: false

    signal shake

    state: "listening"
    states: [
        State { name: "listening" },
        State { name: "recording" },
        State { name: "timeout" }
    ]

    // One accelerometer reading, in m/s².
    function processReading(x, y) {
        if (state === "listening") {
            if (x > threshold || y > threshold)
                __startRecording(false)
            else if (x < -threshold || y < -threshold)
                __startRecording(true)
            return
        }
        if (state !== "recording")
            return
        if (negativePeak && (x > threshold || y > threshold)) {
            peakCount += 1
            negativePeak = false
        } else if (!negativePeak && (x < -threshold || y < -threshold)) {
            peakCount += 1
            negativePeak = true
        }
        if (peakCount > maxPeaks) {
            shake()
            recordTimer.stop()
            __startTimeout()
        }
    }

    function __startRecording(negative) {
        negativePeak = negative
        peakCount = 0
        state = "recording"
        recordTimer.restart()
    }

    function __startTimeout() {
        state = "timeout"
        timeoutTimer.restart()
    }

    Timer {
        id: recordTimer
        interval: detector.recordTimerInterval
        onTriggered: detector.__startTimeout()
    }

    Timer {
        id: timeoutTimer
        interval: detector.recordTimeoutInterval
        onTriggered: detector.state = "listening"
    }

    Accelerometer {
        id: accelerometer
        active: QmlSensors.sensorTypes().indexOf("QAccelerometer") >= 0
        onReadingChanged: {
            if (reading)
                detector.processReading(reading.x, reading.y)
        }
    }
}
