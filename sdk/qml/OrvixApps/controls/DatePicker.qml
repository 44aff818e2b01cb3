import QtQuick 2.12
import QtQuick.Controls 2.12 as QC2
import OrvixApps 1.0

// A date, time or countdown picker of turning wheels. The wheels are made anew after a mode or
// locale change and a short while after the value is changed from outside; a wheel the user
// turns changes `selectedDate` (or `countDownDuration`) in place and emits its change signal.
Rectangle {
    id: picker

    readonly property int dateTimeMode: 1
    readonly property int dateMode: 2
    readonly property int timeMode: 3
    readonly property int countDownMode: 4

    property int datePickerMode: dateTimeMode
    property int visibleItemCount: 11
    property var startDate: new Date(1970, 0, 1)
    property var endDate: new Date(new Date().getFullYear() + 20, 0, 1)
    property var selectedDate: new Date()
    property int countDownDuration: 0
    property int maxCountDownDuration: 4500
    property int minuteInterval: 1
    property bool useCombinedDate: datePickerMode === dateTimeMode
    property var locale: Theme.app && Theme.app.settings && Theme.app.settings.language
                         ? Qt.locale(Theme.app.settings.language) : Qt.locale()
    property string dateFormat: useCombinedDate ? locale.dateFormat(Locale.ShortFormat)
                                                : "yyyy MMM dd"
    property string timeFormat: locale.timeFormat(Locale.ShortFormat)
    property bool use24HourFormat: datePickerMode === dateTimeMode
                                   || timeFormat.toUpperCase().indexOf("AP") < 0
    readonly property bool isMoving: {
        var list = __tumblers
        for (var i = 0; i < list.length; ++i) {
            if (list[i].moving)
                return true
        }
        return false
    }

    property var dateTumbler: ({})
    property var yearTumbler: ({})
    property var monthTumbler: ({})
    property var dayTumbler: ({})
    property var hourTumbler: ({})
    property var minuteTumbler: ({})
    property var amPmTumbler: ({})
    property var minuteText: ({})
    property var hourText: ({})

    property Component itemDelegate: AppText {
        // The wheel's attached values, read once the view has taken the entry in.
        readonly property var wheel: parent ? QC2.Tumbler.tumbler : null
        readonly property real share: wheel ? 1.5 * QC2.Tumbler.displacement
                                              / (wheel.visibleItemCount / 2) : 0

        // The wheel gives every entry the cell's size; the text keeps dp(8) from either side.
        leftPadding: Theme.dp(8)
        rightPadding: Theme.dp(8)
        fontSize: 23
        text: wheel ? wheel.formatter(index) : ""
        opacity: 1 - Math.abs(share)
        horizontalAlignment: wheel ? wheel.entryAlignment : Text.AlignHCenter
        wrapMode: Text.NoWrap
        transform: [
            Scale {
                origin.y: height / 2
                yScale: Math.max(0, 1 - Math.abs(share))
            },
            Translate {
                y: Theme.dp(3) + 1.5 * share * share * (share < 0 ? -1 : 1)
                   * (wheel ? wheel.height / wheel.visibleItemCount : 0)
            }
        ]
    }

    // The wheels shown, in their row order.
    property var __tumblers: []
    // Set while the picker changes its own value, so that the change is not taken for one
    // from outside.
    property bool __selfChange: false
    property bool __completed: false

    function setDate(date) {
        if (__assignDate(date, "setDate"))
            __build()
    }

    function setDuration(duration) {
        if (__assignDuration(duration, "setDuration"))
            __build()
    }

    function scrollToDate(date) {
        if (__assignDate(date, "scrollToDate"))
            __scrollTumblers()
    }

    function scrollToDuration(duration) {
        if (__assignDuration(duration, "scrollToDuration"))
            __scrollTumblers()
    }

    // An invalid date is ignored with a warning; false then.
    function __assignDate(date, caller) {
        var value = new Date(date)
        if (isNaN(value.getTime())) {
            console.warn("DatePicker: " + caller + "() ignored an invalid date:", date)
            return false
        }
        __selfChange = true
        selectedDate = value
        __selfChange = false
        return true
    }

    // The longest duration the countdown wheels show: their last hour and last minute.
    function __maxShownDuration() {
        var hours = Math.max(1, Math.ceil(maxCountDownDuration / 60))
        return (hours - 1) * 60 + (__minuteCount() - 1) * Math.max(1, minuteInterval)
    }

    // A duration that is no number is ignored with a warning (false then); one beyond what
    // the wheels show is clamped to it.
    function __assignDuration(duration, caller) {
        var minutes = Number(duration)
        if (!isFinite(minutes)) {
            console.warn("DatePicker: " + caller + "() ignored a duration that is no number:", duration)
            return false
        }
        var longest = __maxShownDuration()
        var clamped = Math.max(0, Math.min(Math.floor(minutes), longest))
        if (minutes < 0 || minutes > longest)
            console.warn("DatePicker: " + caller + "() clamped the duration " + duration + " to " + clamped)
        __selfChange = true
        countDownDuration = clamped
        __selfChange = false
        return true
    }

    function __daysInMonth(year, month) {
        return new Date(year, month + 1, 0).getDate()
    }

    // Whole days from `from` to `to`, their times of day cut.
    function __daysBetween(from, to) {
        var a = Date.UTC(from.getFullYear(), from.getMonth(), from.getDate())
        var b = Date.UTC(to.getFullYear(), to.getMonth(), to.getDate())
        return Math.ceil((b - a) / 86400000)
    }

    function __twoDigits(value) {
        return value < 10 ? "0" + value : String(value)
    }

    function __minuteCount() {
        return Math.max(1, Math.round(60 / Math.max(1, minuteInterval)))
    }

    // The order of year, month and day in the date format; a lower-case "m" is minutes.
    function __dateOrder() {
        var parts = [{ key: "year", at: dateFormat.indexOf("y") },
                     { key: "month", at: dateFormat.indexOf("M") },
                     { key: "day", at: dateFormat.indexOf("d") }]
        parts = parts.filter(function (part) { return part.at >= 0 })
        parts.sort(function (a, b) { return a.at - b.at })
        var order = parts.map(function (part) { return part.key })
        var all = ["year", "month", "day"]
        for (var i = 0; i < all.length; ++i) {
            if (order.indexOf(all[i]) < 0)
                order.push(all[i])
        }
        return order
    }

    function __hourIndex(hour) {
        if (use24HourFormat)
            return hour
        if (hour > 12)
            return hour - 13
        if (hour === 0)
            return 11
        return hour - 1
    }

    function __emitDateChange() {
        __selfChange = true
        selectedDateChanged()
        __selfChange = false
        nativeUtils.provideSelectionFeedback()
    }

    function __setDuration(duration) {
        __selfChange = true
        countDownDuration = duration
        __selfChange = false
        nativeUtils.provideSelectionFeedback()
    }

    // Moves the date to another year or month, keeping the day within that month.
    function __setYearMonth(year, month) {
        var day = Math.min(selectedDate.getDate(), __daysInMonth(year, month))
        selectedDate.setFullYear(year, month, day)
        var days = __tumblerNamed("dayTumbler")
        if (days) {
            days.ready = false
            __fillDayModel(days.model, __daysInMonth(year, month))
            days.moveTo(day - 1)
        }
        __emitDateChange()
    }

    function __fillDayModel(model, count) {
        while (model.count > count)
            model.remove(model.count - 1)
        while (model.count < count)
            model.append({ day: model.count + 1 })
    }

    function __tumblerNamed(name) {
        for (var i = 0; i < __tumblers.length; ++i) {
            if (__tumblers[i].objectName === name)
                return __tumblers[i]
        }
        return null
    }

    // The wheels' descriptions for the current mode, in row order.
    function __descriptions() {
        var list = []
        var date = selectedDate
        var mode = datePickerMode
        var loc = locale
        if (mode === dateTimeMode || mode === dateMode) {
            if (useCombinedDate) {
                var first = new Date(startDate.getFullYear(), startDate.getMonth(), startDate.getDate())
                list.push({
                    name: "dateTumbler", props: dateTumbler, width: Theme.dp(160), wrap: true,
                    count: __daysBetween(startDate, endDate) + 1,
                    index: __daysBetween(startDate, date),
                    formatter: function (index) {
                        var day = new Date(first.getFullYear(), first.getMonth(), first.getDate() + index)
                        return day.toLocaleDateString(loc, dateFormat)
                    },
                    onChange: function (index) {
                        var delta = index - __daysBetween(startDate, selectedDate)
                        selectedDate.setDate(selectedDate.getDate() + delta)
                        __emitDateChange()
                    }
                })
            } else {
                var startYear = startDate.getFullYear()
                __dateOrder().forEach(function (key) {
                    if (key === "year") {
                        list.push({
                            name: "yearTumbler", props: yearTumbler, width: Theme.dp(90), wrap: false,
                            count: endDate.getFullYear() - startYear + 1,
                            index: date.getFullYear() - startYear,
                            formatter: function (index) { return String(startYear + index) },
                            onChange: function (index) {
                                __setYearMonth(startYear + index, selectedDate.getMonth())
                            }
                        })
                    } else if (key === "month") {
                        list.push({
                            name: "monthTumbler", props: monthTumbler, width: Theme.dp(60), wrap: false,
                            count: 12, index: date.getMonth(),
                            formatter: function (index) { return loc.monthName(index, Locale.ShortFormat) },
                            onChange: function (index) {
                                __setYearMonth(selectedDate.getFullYear(), index)
                            }
                        })
                    } else {
                        list.push({
                            name: "dayTumbler", props: dayTumbler, width: Theme.dp(60), wrap: false,
                            dayCount: __daysInMonth(date.getFullYear(), date.getMonth()),
                            index: date.getDate() - 1,
                            formatter: function (index) { return String(index + 1) },
                            onChange: function (index) {
                                selectedDate.setDate(index + 1)
                                __emitDateChange()
                            }
                        })
                    }
                })
            }
        }
        if (mode === countDownMode) {
            list.push({
                name: "countDownHourTumbler", props: hourTumbler, width: Theme.dp(60), wrap: false,
                count: Math.ceil(maxCountDownDuration / 60),
                index: Math.floor(countDownDuration / 60),
                formatter: function (index) { return String(index) },
                onChange: function (index) {
                    __setDuration(index * 60 + countDownDuration % 60)
                }
            })
            list.push({ name: "hourText", props: hourText, label: qsTr("h") })
            list.push({
                name: "countDownMinuteTumbler", props: minuteTumbler, width: Theme.dp(65),
                wrap: false, count: __minuteCount(),
                index: Math.floor((countDownDuration % 60) / Math.max(1, minuteInterval)),
                formatter: function (index) { return String(index * minuteInterval) },
                onChange: function (index) {
                    __setDuration(Math.floor(countDownDuration / 60) * 60 + index * minuteInterval)
                }
            })
            list.push({ name: "minuteText", props: minuteText, label: qsTr("m") })
        } else if (mode !== dateMode) {
            var twelve = !use24HourFormat
            list.push({
                name: "hourTumbler", props: hourTumbler, width: Theme.dp(60), wrap: true,
                count: twelve ? 12 : 24, index: __hourIndex(date.getHours()),
                formatter: function (index) { return twelve ? String(index + 1) : __twoDigits(index) },
                onChange: function (index) {
                    var hour = index
                    if (twelve) {
                        var afternoon = selectedDate.getHours() >= 12
                        hour = index + 1
                        if (!afternoon && hour === 12)
                            hour = 0
                        else if (afternoon && hour !== 12)
                            hour += 12
                    }
                    selectedDate.setHours(hour)
                    __emitDateChange()
                }
            })
            list.push({
                name: "minuteTumbler", props: minuteTumbler, width: Theme.dp(60), wrap: true,
                count: __minuteCount(),
                index: Math.floor(date.getMinutes() / Math.max(1, minuteInterval)),
                formatter: function (index) { return __twoDigits(index * minuteInterval) },
                onChange: function (index) {
                    selectedDate.setMinutes(index * minuteInterval)
                    __emitDateChange()
                }
            })
            if (twelve) {
                list.push({
                    name: "amPmTumbler", props: amPmTumbler, width: Theme.dp(80), wrap: false,
                    count: 2, index: date.getHours() >= 12 ? 1 : 0,
                    formatter: function (index) { return index === 0 ? loc.amText : loc.pmText },
                    onChange: function (index) {
                        var hour = selectedDate.getHours()
                        if (index === 1 && hour < 12)
                            selectedDate.setHours(hour + 12)
                        else if (index === 0 && hour >= 12)
                            selectedDate.setHours(hour - 12)
                        else
                            return
                        __emitDateChange()
                    }
                })
            }
        }
        return list
    }

    // Destroys the old wheels and makes those of the current mode, shown on the next turn of
    // the event loop, all at once.
    function __build() {
        rebuildTimer.stop()
        __tumblers = []
        for (var i = row.children.length - 1; i >= 0; --i) {
            var child = row.children[i]
            child.visible = false
            child.parent = null
            child.destroy()
        }

        row.opacity = 0
        var descriptions = __descriptions()
        var wheels = []
        var several = descriptions.length > 1
        descriptions.forEach(function (description) {
            var item
            if (description.label !== undefined) {
                item = labelComponent.createObject(row, { objectName: description.name,
                                                         text: description.label })
                __mergeProperties(item, description.props)
                return
            }
            item = tumblerComponent.createObject(row, {
                objectName: description.name,
                width: description.width,
                wrap: description.wrap,
                visibleItemCount: picker.visibleItemCount,
                formatter: description.formatter,
                entryAlignment: description.name === "dateTumbler" && several
                                ? Text.AlignRight : Text.AlignHCenter
            })
            if (description.dayCount !== undefined) {
                var days = dayModelComponent.createObject(item)
                __fillDayModel(days, description.dayCount)
                item.model = days
            } else {
                item.model = description.count
            }
            __mergeProperties(item, description.props)
            item.currentIndex = Math.max(0, Math.min(description.index, item.count - 1))
            // Shown at the value from the start, not scrolling there.
            item.positionViewAtIndex(item.currentIndex, QC2.Tumbler.Center)
            item.changeHandler = description.onChange
            item.ready = true
            wheels.push(item)
        })
        __tumblers = wheels
        showTimer.restart()
    }

    function __mergeProperties(item, props) {
        if (!props)
            return
        for (var key in props) {
            if (key === "model" || key === "currentIndex" || key === "onCurrentIndexChanged")
                continue
            item[key] = props[key]
        }
    }

    // Moves the existing wheels to the current value without reacting to their changes.
    function __scrollTumblers() {
        var descriptions = __descriptions()
        for (var i = 0; i < descriptions.length; ++i) {
            var wheel = __tumblerNamed(descriptions[i].name)
            if (!wheel)
                continue
            wheel.ready = false
            var count = wheel.count
            if (descriptions[i].dayCount !== undefined) {
                __fillDayModel(wheel.model, descriptions[i].dayCount)
                count = descriptions[i].dayCount
            }
            wheel.moveTo(Math.max(0, Math.min(descriptions[i].index, count - 1)))
        }
    }

    function __scheduleBuild() {
        if (__completed)
            Qt.callLater(__build)
    }

    function __outsideChange() {
        if (__completed && !__selfChange)
            rebuildTimer.restart()
    }

    color: Theme.backgroundColor
    width: parent ? parent.width : 0
    height: Theme.dp(200)
    clip: true

    onDatePickerModeChanged: __scheduleBuild()
    onLocaleChanged: __scheduleBuild()
    onDateFormatChanged: __scheduleBuild()
    onUse24HourFormatChanged: __scheduleBuild()
    onMinuteIntervalChanged: __scheduleBuild()
    onUseCombinedDateChanged: __scheduleBuild()
    onSelectedDateChanged: __outsideChange()
    onCountDownDurationChanged: __outsideChange()
    Component.onCompleted: {
        __completed = true
        Qt.callLater(__build)
    }

    Timer {
        id: rebuildTimer
        interval: 100
        onTriggered: {
            if (picker.isMoving)
                restart()
            else
                picker.__build()
        }
    }

    Timer {
        id: showTimer
        interval: 0
        onTriggered: row.opacity = 1
    }

    Component {
        id: dayModelComponent
        ListModel {}
    }

    Component {
        id: tumblerComponent
        DatePickerTumbler {
            height: picker.height * 2
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            delegate: picker.itemDelegate
        }
    }

    Component {
        id: labelComponent
        AppText {
            width: Theme.dp(50)
            height: picker.height
            fontSize: 23
            horizontalAlignment: Text.AlignHCenter
        }
    }

    Row {
        id: row
        anchors.centerIn: parent
        height: parent.height
        layoutDirection: picker.locale && picker.locale.textDirection === Qt.RightToLeft
                         ? Qt.RightToLeft : Qt.LeftToRight
    }

    // The selection band.
    Repeater {
        model: 2
        Rectangle {
            readonly property real entryHeight: picker.height * 2 / picker.visibleItemCount
            width: picker.width
            height: 1
            color: Theme.dividerColor
            y: -picker.height / 2 + entryHeight
               * (index === 0 ? Math.floor(picker.visibleItemCount / 2) - 0.4
                              : Math.ceil(picker.visibleItemCount / 2) + 0.4)
        }
    }
}
