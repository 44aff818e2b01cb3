import QtQuick 2.12
import QtTest 1.12
import OrvixApps 1.0 as OA
import Zento 3.0

// The date picker's wheels in every mode: their order, their entries and what turning them
// does to the value.
Item {
    id: root
    width: 480
    height: 400

    TestCase {
        id: testCase
        name: "DatePicker"
        when: windowShown

        Component {
            id: pickerComponent
            DatePicker {}
        }

        Component {
            id: orvixAppsPickersComponent
            Column {
                OA.DatePicker { datePickerMode: dateMode }
                OA.ImagePicker { width: 100; height: 100 }
                OA.AppMap { width: 100; height: 100 }
                OA.YouTubeWebPlayer { videoId: "abc" }
            }
        }

        // Counts the selection haptics the picker asks for.
        QtObject {
            id: hapticNativeUtils
            property int selections: 0
            function provideSelectionFeedback() {
                selections++
            }
        }

        SignalSpy { id: dateSpy; signalName: "selectedDateChanged" }
        SignalSpy { id: durationSpy; signalName: "countDownDurationChanged" }

        function init() {
            zentoTest.setNativeUtils(hapticNativeUtils)
        }

        function cleanup() {
            zentoTest.setNativeUtils(null)
            hapticNativeUtils.selections = 0
            dateSpy.clear()
            dateSpy.target = null
            durationSpy.clear()
            durationSpy.target = null
        }

        function createPicker(properties) {
            var picker = createTemporaryObject(pickerComponent, root, properties)
            verify(picker)
            return picker
        }

        // The wheels and labels of the picker once it has built them, in the order shown.
        function wheelsOf(picker, count) {
            var row
            tryVerify(function () {
                row = null
                for (var i = 0; i < picker.children.length; ++i) {
                    if (picker.children[i].layoutDirection !== undefined)
                        row = picker.children[i]
                }
                return row && row.children.length === count && row.opacity === 1
            }, 20000, "the picker shows " + count + " wheels and labels")
            var items = []
            for (var j = 0; j < row.children.length; ++j)
                items.push(row.children[j])
            // Laid out: side by side, without overlap.
            tryVerify(function () {
                var sorted = items.slice().sort(function (a, b) { return a.x - b.x })
                for (var k = 1; k < sorted.length; ++k) {
                    if (sorted[k - 1].x + sorted[k - 1].width > sorted[k].x)
                        return false
                }
                return true
            })
            return items.sort(function (a, b) { return a.x - b.x })
        }

        function wheelNamed(picker, count, name) {
            var wheels = wheelsOf(picker, count)
            for (var i = 0; i < wheels.length; ++i) {
                if (wheels[i].objectName === name)
                    return wheels[i]
            }
            fail("no wheel " + name)
        }

        function namesOf(items) {
            return items.map(function (item) { return item.objectName }).join(",")
        }

        function test_dateOrder_data() {
            return [
                { tag: "default", format: "", order: "yearTumbler,monthTumbler,dayTumbler" },
                { tag: "day first", format: "dd.MM.yyyy", order: "dayTumbler,monthTumbler,yearTumbler" },
                { tag: "month first", format: "M/d/yy", order: "monthTumbler,dayTumbler,yearTumbler" },
                { tag: "minutes are no month", format: "mm:hh yyyy d MMM",
                  order: "yearTumbler,dayTumbler,monthTumbler" },
                { tag: "german short date", format: Qt.locale("de_DE").dateFormat(Locale.ShortFormat),
                  order: "dayTumbler,monthTumbler,yearTumbler" }
            ]
        }

        function test_dateOrder(data) {
            var properties = { datePickerMode: 2, locale: Qt.locale("en_US") }
            if (data.format)
                properties.dateFormat = data.format
            var picker = createPicker(properties)
            if (!data.format)
                compare(picker.dateFormat, "yyyy MMM dd")
            compare(namesOf(wheelsOf(picker, 3)), data.order)
        }

        function test_rightToLeftLocale() {
            var picker = createPicker({ datePickerMode: 2, locale: Qt.locale("ar_EG"),
                                        dateFormat: "yyyy MMM dd" })
            compare(namesOf(wheelsOf(picker, 3)), "dayTumbler,monthTumbler,yearTumbler")
        }

        function test_dayClampedToMonth_data() {
            return [
                { tag: "31 March to February", start: new Date(2023, 2, 31, 10, 30),
                  wheel: "monthTumbler", index: 1, expected: new Date(2023, 1, 28, 10, 30), days: 28 },
                { tag: "31 March to February, leap year", start: new Date(2024, 2, 31, 10, 30),
                  wheel: "monthTumbler", index: 1, expected: new Date(2024, 1, 29, 10, 30), days: 29 },
                { tag: "29 February to a common year", start: new Date(2024, 1, 29, 8, 0),
                  wheel: "yearTumbler", index: 2023 - 1970, expected: new Date(2023, 1, 28, 8, 0),
                  days: 28 },
                { tag: "30 April to May", start: new Date(2020, 3, 30, 8, 0),
                  wheel: "monthTumbler", index: 4, expected: new Date(2020, 4, 30, 8, 0), days: 31 }
            ]
        }

        function test_dayClampedToMonth(data) {
            var picker = createPicker({ datePickerMode: 2, locale: Qt.locale("en_US") })
            picker.setDate(data.start)
            var day = wheelNamed(picker, 3, "dayTumbler")
            compare(day.currentIndex, data.start.getDate() - 1)
            dateSpy.target = picker
            wheelNamed(picker, 3, data.wheel).currentIndex = data.index
            compare(picker.selectedDate.getTime(), data.expected.getTime())
            compare(dateSpy.count, 1)
            tryCompare(day, "count", data.days)
            tryCompare(day, "currentIndex", data.expected.getDate() - 1)
            compare(picker.selectedDate.getTime(), data.expected.getTime())
            compare(dateSpy.count, 1)
            compare(hapticNativeUtils.selections, 1)
            // The day wheel is kept: the change came from the picker itself.
            wait(150)
            compare(wheelNamed(picker, 3, "dayTumbler"), day)
        }

        function test_dayWheel() {
            var picker = createPicker({ datePickerMode: 2 })
            picker.setDate(new Date(2021, 5, 10, 9, 15))
            var day = wheelNamed(picker, 3, "dayTumbler")
            compare(day.count, 30)
            dateSpy.target = picker
            day.currentIndex = 21
            compare(picker.selectedDate.getTime(), new Date(2021, 5, 22, 9, 15).getTime())
            compare(dateSpy.count, 1)
        }

        function test_twelveHourRules_data() {
            return [
                { tag: "12 before noon is 0", start: 9, startIndex: 8, amPm: 0, index: 11, hour: 0 },
                { tag: "12 after noon is 12", start: 15, startIndex: 2, amPm: 1, index: 11, hour: 12 },
                { tag: "4 after noon is 16", start: 15, startIndex: 2, amPm: 1, index: 3, hour: 16 },
                { tag: "3 before noon is 3", start: 9, startIndex: 8, amPm: 0, index: 2, hour: 3 },
                { tag: "from midnight", start: 0, startIndex: 11, amPm: 0, index: 0, hour: 1 },
                { tag: "from noon", start: 12, startIndex: 11, amPm: 1, index: 4, hour: 17 },
                { tag: "from 1 pm", start: 13, startIndex: 0, amPm: 1, index: 11, hour: 12 }
            ]
        }

        function test_twelveHourRules(data) {
            var picker = createPicker({ datePickerMode: 3, locale: Qt.locale("en_US"),
                                        selectedDate: new Date(2022, 6, 1, data.start, 20) })
            verify(!picker.use24HourFormat)
            var wheels = wheelsOf(picker, 3)
            compare(namesOf(wheels), "hourTumbler,minuteTumbler,amPmTumbler")
            var hour = wheels[0]
            compare(hour.count, 12)
            compare(hour.currentIndex, data.startIndex)
            compare(hour.formatter(0), "1")
            compare(hour.formatter(11), "12")
            compare(wheels[2].currentIndex, data.amPm)
            compare(wheels[2].formatter(0), Qt.locale("en_US").amText)
            dateSpy.target = picker
            hour.currentIndex = data.index
            compare(picker.selectedDate.getHours(), data.hour)
            compare(picker.selectedDate.getMinutes(), 20)
            compare(dateSpy.count, 1)
        }

        function test_amPmWheel_data() {
            return [
                { tag: "morning to afternoon", start: 9, index: 1, hour: 21 },
                { tag: "noon to morning", start: 12, index: 0, hour: 0 },
                { tag: "midnight to afternoon", start: 0, index: 1, hour: 12 },
                { tag: "evening to morning", start: 23, index: 0, hour: 11 }
            ]
        }

        function test_amPmWheel(data) {
            var picker = createPicker({ datePickerMode: 3, locale: Qt.locale("en_US"),
                                        selectedDate: new Date(2022, 6, 1, data.start, 5) })
            var amPm = wheelNamed(picker, 3, "amPmTumbler")
            dateSpy.target = picker
            amPm.currentIndex = data.index
            compare(picker.selectedDate.getHours(), data.hour)
            compare(dateSpy.count, 1)
        }

        function test_twentyFourHours_data() {
            return [
                { tag: "date and time mode", mode: 1, locale: "en_US", wheels: 3 },
                { tag: "time mode, 24-hour locale", mode: 3, locale: "de_DE", wheels: 2 }
            ]
        }

        function test_twentyFourHours(data) {
            var picker = createPicker({ datePickerMode: data.mode, locale: Qt.locale(data.locale),
                                        selectedDate: new Date(2022, 6, 1, 7, 45) })
            verify(picker.use24HourFormat)
            var hour = wheelNamed(picker, data.wheels, "hourTumbler")
            compare(hour.count, 24)
            compare(hour.currentIndex, 7)
            compare(hour.formatter(7), "07")
            hour.currentIndex = 19
            compare(picker.selectedDate.getHours(), 19)
            var minute = wheelNamed(picker, data.wheels, "minuteTumbler")
            compare(minute.count, 60)
            compare(minute.currentIndex, 45)
            compare(minute.formatter(5), "05")
        }

        function test_minuteInterval() {
            var picker = createPicker({ datePickerMode: 3, locale: Qt.locale("de_DE"),
                                        minuteInterval: 15,
                                        selectedDate: new Date(2022, 6, 1, 7, 40) })
            var minute = wheelNamed(picker, 2, "minuteTumbler")
            compare(minute.count, 4)
            compare(minute.currentIndex, 2)
            compare(minute.formatter(3), "45")
            minute.currentIndex = 1
            compare(picker.selectedDate.getMinutes(), 15)
        }

        function test_combinedDate() {
            var picker = createPicker({ locale: Qt.locale("en_US"),
                                        startDate: new Date(2020, 0, 1),
                                        endDate: new Date(2021, 0, 1),
                                        selectedDate: new Date(2020, 1, 27, 18, 5) })
            verify(picker.useCombinedDate)
            compare(picker.dateFormat, Qt.locale("en_US").dateFormat(Locale.ShortFormat))
            var wheels = wheelsOf(picker, 3)
            compare(namesOf(wheels), "dateTumbler,hourTumbler,minuteTumbler")
            var date = wheels[0]
            compare(date.count, 367)
            compare(date.currentIndex, 31 + 26)
            compare(date.entryAlignment, Text.AlignRight)
            compare(date.formatter(0), new Date(2020, 0, 1).toLocaleDateString(Qt.locale("en_US"),
                                                                              picker.dateFormat))
            dateSpy.target = picker
            date.currentIndex = 31 + 26 + 3
            compare(picker.selectedDate.getTime(), new Date(2020, 2, 1, 18, 5).getTime())
            compare(dateSpy.count, 1)
        }

        function test_countdown() {
            var picker = createPicker({ datePickerMode: 4, minuteInterval: 5 })
            var items = wheelsOf(picker, 4)
            compare(namesOf(items), "countDownHourTumbler,hourText,countDownMinuteTumbler,minuteText")
            compare(items[1].text, "h")
            compare(items[3].text, "m")
            var hours = items[0]
            var minutes = items[2]
            compare(hours.count, 75)
            compare(minutes.count, 12)
            compare(minutes.formatter(0), "0")
            compare(minutes.formatter(11), "55")
            durationSpy.target = picker
            hours.currentIndex = 1
            compare(picker.countDownDuration, 60)
            minutes.currentIndex = 5
            compare(picker.countDownDuration, 85)
            compare(durationSpy.count, 2)
            compare(hapticNativeUtils.selections, 2)
            hours.currentIndex = 0
            compare(picker.countDownDuration, 25)
        }

        function test_dragWheel() {
            var picker = createPicker({ datePickerMode: 4, minuteInterval: 5 })
            var hours = wheelNamed(picker, 4, "countDownHourTumbler")
            durationSpy.target = picker
            var x = hours.width / 2
            var y = hours.height / 2
            var entry = hours.height / hours.visibleItemCount
            mousePress(hours, x, y)
            for (var step = 1; step <= 20; ++step)
                mouseMove(hours, x, y - step * entry * 3 / 20, 20)
            mouseRelease(hours, x, y - entry * 3, Qt.LeftButton, Qt.NoModifier, 20)
            tryVerify(function () { return !picker.isMoving }, 5000)
            verify(hours.currentIndex > 0)
            compare(picker.countDownDuration, hours.currentIndex * 60)
            verify(durationSpy.count > 0)
            compare(hapticNativeUtils.selections, durationSpy.count)
        }

        function test_setAndScrollToDuration() {
            var picker = createPicker({ datePickerMode: 4, minuteInterval: 5 })
            var hours = wheelNamed(picker, 4, "countDownHourTumbler")
            picker.scrollToDuration(130)
            compare(hours.currentIndex, 2)
            compare(wheelNamed(picker, 4, "countDownMinuteTumbler").currentIndex, 2)
            compare(picker.countDownDuration, 130)
            wait(150)
            // Moved, not made anew.
            compare(wheelNamed(picker, 4, "countDownHourTumbler"), hours)
            picker.setDuration(200)
            var rebuilt = wheelNamed(picker, 4, "countDownHourTumbler")
            verify(rebuilt !== hours)
            compare(rebuilt.currentIndex, 3)
            compare(hapticNativeUtils.selections, 0)
        }

        // The texts of the wheel's entries that lie in the selection band, found by where the
        // entries are drawn in the window.
        function entryInBand(picker, wheel) {
            var band = picker.mapToItem(null, 0, picker.height / 2).y
            var entryHeight = wheel.height / wheel.visibleItemCount
            var found = []
            var items = []
            var walk = function (item) {
                for (var c = 0; c < item.children.length; ++c) {
                    items.push(item.children[c])
                    walk(item.children[c])
                }
            }
            walk(wheel.contentItem)
            for (var i = 0; i < items.length; ++i) {
                var item = items[i]
                if (!item.visible || item.text === undefined || item.opacity <= 0)
                    continue
                var centre = item.mapToItem(null, 0, item.height / 2).y
                if (Math.abs(centre - band) < entryHeight / 2) {
                    var left = item.mapToItem(null, 0, 0).x
                    var pickerLeft = picker.mapToItem(null, 0, 0).x
                    if (left >= pickerLeft && left + item.width <= pickerLeft + picker.width)
                        found.push(item.text)
                }
            }
            return found.join(",")
        }

        function test_durationClampedToWheels_data() {
            return [
                { tag: "beyond the wheels", call: "setDuration", duration: 100000, expected: 4499,
                  hours: "74", minutes: "59", warning: "clamped the duration 100000 to 4499" },
                { tag: "beyond the wheels, scrolled", call: "scrollToDuration", duration: 100000,
                  expected: 4499, hours: "74", minutes: "59",
                  warning: "clamped the duration 100000 to 4499" },
                { tag: "negative", call: "setDuration", duration: -5, expected: 0, hours: "0",
                  minutes: "0", warning: "clamped the duration -5 to 0" },
                { tag: "interval 5", call: "setDuration", duration: 100000, interval: 5,
                  expected: 4495, hours: "74", minutes: "55",
                  warning: "clamped the duration 100000 to 4495" },
                { tag: "no number", call: "setDuration", duration: "soon", expected: 130,
                  hours: "2", minutes: "10", warning: "ignored a duration that is no number: soon" },
                { tag: "largest shown", call: "setDuration", duration: 4499, expected: 4499,
                  hours: "74", minutes: "59" }
            ]
        }

        function test_durationClampedToWheels(data) {
            var picker = createPicker({ datePickerMode: 4, minuteInterval: data.interval || 1,
                                        countDownDuration: 130 })
            wheelsOf(picker, 4)
            if (data.warning)
                ignoreWarning("DatePicker: " + data.call + "() " + data.warning)
            picker[data.call](data.duration)
            compare(picker.countDownDuration, data.expected)
            var hours = wheelNamed(picker, 4, "countDownHourTumbler")
            var minutes = wheelNamed(picker, 4, "countDownMinuteTumbler")
            tryVerify(function () { return entryInBand(picker, hours) === data.hours }, 20000,
                      "hours shown: " + entryInBand(picker, hours))
            tryVerify(function () { return entryInBand(picker, minutes) === data.minutes }, 20000,
                      "minutes shown: " + entryInBand(picker, minutes))
        }

        function test_invalidDateIgnored_data() {
            return [
                { tag: "set", call: "setDate", date: new Date("x") },
                { tag: "scroll", call: "scrollToDate", date: new Date("x") },
                { tag: "undefined", call: "setDate", date: undefined },
                { tag: "text", call: "setDate", date: "not a date" }
            ]
        }

        function test_invalidDateIgnored(data) {
            var picker = createPicker({ datePickerMode: 2, selectedDate: new Date(2010, 4, 3) })
            var year = wheelNamed(picker, 3, "yearTumbler")
            ignoreWarning(new RegExp("^DatePicker: " + data.call + "\\(\\) ignored an invalid date:"))
            picker[data.call](data.date)
            compare(picker.selectedDate.getFullYear(), 2010)
            compare(picker.selectedDate.getMonth(), 4)
            compare(picker.selectedDate.getDate(), 3)
            wait(150)
            // The wheels stay as they were.
            compare(wheelNamed(picker, 3, "yearTumbler"), year)
            var day = wheelNamed(picker, 3, "dayTumbler")
            compare(day.count, 31)
            compare(entryInBand(picker, year), "2010")
            compare(entryInBand(picker, day), "3")
        }

        function test_outsideChangeRebuilds() {
            var picker = createPicker({ datePickerMode: 2, selectedDate: new Date(2010, 4, 3) })
            var year = wheelNamed(picker, 3, "yearTumbler")
            compare(year.currentIndex, 40)
            picker.selectedDate = new Date(2015, 7, 9)
            tryVerify(function () {
                var now = wheelNamed(picker, 3, "yearTumbler")
                return now !== year && now.currentIndex === 45
            }, 20000)
            compare(wheelNamed(picker, 3, "monthTumbler").currentIndex, 7)
            compare(wheelNamed(picker, 3, "dayTumbler").currentIndex, 8)
            compare(hapticNativeUtils.selections, 0)
        }

        function test_scrollToDate() {
            var picker = createPicker({ datePickerMode: 2, selectedDate: new Date(2010, 4, 3) })
            var month = wheelNamed(picker, 3, "monthTumbler")
            picker.scrollToDate(new Date(2012, 1, 29))
            compare(month.currentIndex, 1)
            var day = wheelNamed(picker, 3, "dayTumbler")
            tryCompare(day, "count", 29)
            tryCompare(day, "currentIndex", 28)
            compare(picker.selectedDate.getDate(), 29)
            wait(150)
            compare(wheelNamed(picker, 3, "monthTumbler"), month)
        }

        function test_modeChangeRebuilds() {
            var picker = createPicker({ datePickerMode: 2 })
            wheelsOf(picker, 3)
            picker.datePickerMode = 4
            compare(namesOf(wheelsOf(picker, 4)),
                    "countDownHourTumbler,hourText,countDownMinuteTumbler,minuteText")
        }

        function test_selectedEntriesCentred_data() {
            return [
                { tag: "date", mode: 2, wheels: 3 },
                { tag: "date and time", mode: 1, wheels: 3 },
                { tag: "countdown", mode: 4, wheels: 4 }
            ]
        }

        function test_selectedEntriesCentred(data) {
            var picker = createPicker({ datePickerMode: data.mode, countDownDuration: 1234,
                                        selectedDate: new Date(2024, 1, 29, 17, 45) })
            var wheels = wheelsOf(picker, data.wheels).filter(function (item) {
                return item.currentItem !== undefined
            })
            for (var i = 0; i < wheels.length; ++i) {
                var wheel = wheels[i]
                verify(wheel.currentIndex > 0, wheel.objectName)
                // At once, without scrolling there; its text 3 dp down.
                var item = wheel.currentItem
                verify(item, wheel.objectName)
                var centre = item.mapToItem(wheel, 0, item.height / 2).y
                fuzzyCompare(centre, wheel.height / 2 + Theme.dp(3), 0.5, wheel.objectName)
            }
        }

        function test_propertyMapsMerged() {
            var picker = createPicker({ datePickerMode: 2, selectedDate: new Date(2010, 4, 3),
                                        yearTumbler: { width: 123, currentIndex: 0 },
                                        monthTumbler: { visibleItemCount: 5 } })
            var year = wheelNamed(picker, 3, "yearTumbler")
            compare(year.width, 123)
            compare(year.currentIndex, 40)
            compare(wheelNamed(picker, 3, "monthTumbler").visibleItemCount, 5)
            compare(wheelNamed(picker, 3, "dayTumbler").visibleItemCount, 11)
        }

        function test_applicationModule() {
            var column = createTemporaryObject(orvixAppsPickersComponent, root)
            verify(column)
            compare(namesOf(wheelsOf(column.children[0], 3)), "yearTumbler,monthTumbler,dayTumbler")
            compare(column.children[2].plugin.name, "itemsoverlay")
            verify(column.children[3].__pageHtml.length > 0)
        }

        function test_geometry() {
            var picker = createPicker({ datePickerMode: 2 })
            compare(picker.width, root.width)
            compare(picker.height, Theme.dp(200))
            verify(picker.clip)
            var year = wheelNamed(picker, 3, "yearTumbler")
            compare(year.height, picker.height * 2)
            compare(year.width, Theme.dp(90))
            verify(!year.wrap)
            verify(!picker.isMoving)
        }
    }
}
