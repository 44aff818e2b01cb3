.pragma library

// Dates of the social and multiplayer views: the time of day and a date heading ("Today", "Yesterday", a
// weekday, or month and ordinal day with the year when it is not this year) for a UTC text.

var monthNames = ["January", "February", "March", "April", "May", "June", "July", "August",
                  "September", "October", "November", "December"]
var weekdayNames = ["Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"]

function ordinalSuffix(day) {
    var lastTwo = day % 100
    if (lastTwo >= 11 && lastTwo <= 13)
        return "th"
    switch (day % 10) {
    case 1: return "st"
    case 2: return "nd"
    case 3: return "rd"
    default: return "th"
    }
}

// A Date for a UTC text such as "2026-12-15T10:04:05Z" or "2026-12-15 10:04:05" (a text
// without a zone is UTC), for a Date, or for seconds or milliseconds since the epoch; null
// otherwise.
function parseUtc(value) {
    if (value === undefined || value === null || value === "")
        return null
    var date
    if (value instanceof Date)
        date = new Date(value.getTime())
    else if (typeof value === "number") {
        // Milliseconds since the epoch (from 1973 on), or seconds (from 1973 on); a smaller
        // number (a message id, say) is no time.
        if (value > 1e11)
            date = new Date(value)
        else if (value > 1e8)
            date = new Date(value * 1000)
        else
            return null
    } else {
        var text = String(value).trim().replace(" ", "T")
        if (/^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}(:\d{2}(\.\d+)?)?$/.test(text))
            text += "Z"
        else if (/ ?UTC$/.test(text))
            text = text.replace(/ ?UTC$/, "Z")
        date = new Date(text)
    }
    return isNaN(date.getTime()) ? null : date
}

function twoDigits(number) {
    return number < 10 ? "0" + number : String(number)
}

// Whole calendar days from `date` to `now` in local time (0 on the same day, 1 for yesterday).
function calendarDaysBefore(date, now) {
    var day = new Date(date.getFullYear(), date.getMonth(), date.getDate())
    var today = new Date(now.getFullYear(), now.getMonth(), now.getDate())
    return Math.round((today.getTime() - day.getTime()) / 86400000)
}

// {time, date} for the UTC value at the moment `now` (default: the current time); both texts
// are empty for a value that is not a date.
function prettyDateAndTime(value, now) {
    var date = parseUtc(value)
    if (!date)
        return {time: "", date: ""}
    now = now instanceof Date ? now : new Date()
    var time = twoDigits(date.getHours()) + ":" + twoDigits(date.getMinutes())
    var days = calendarDaysBefore(date, now)
    var heading
    if (days === 0)
        heading = qsTr("Today")
    else if (days === 1)
        heading = qsTr("Yesterday")
    else if (days > 1 && days <= 6)
        heading = qsTr(weekdayNames[date.getDay()])
    else {
        heading = qsTr(monthNames[date.getMonth()]) + " " + date.getDate()
                + ordinalSuffix(date.getDate())
        if (date.getFullYear() !== now.getFullYear())
            heading += " " + date.getFullYear()
    }
    return {time: time, date: heading}
}
