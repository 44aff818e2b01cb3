pragma Singleton
import QtQml 2.12

// Short relative date texts: "just now", minutes, hours, days, weeks, then the short date.
QtObject {
    function prettyDateTime(date) {
        if (date === null || date === undefined)
            return ""
        var when = date instanceof Date ? date : new Date(date)
        if (isNaN(when.getTime()))
            return ""
        var seconds = Math.abs(Date.now() - when.getTime()) / 1000
        var days = Math.floor(seconds / 86400)
        if (days === 0) {
            if (seconds < 60)
                return qsTr("just now")
            if (seconds < 120)
                return qsTr("1m")
            if (seconds < 3600)
                return qsTr("%1m").arg(Math.floor(seconds / 60))
            if (seconds < 7200)
                return qsTr("1h")
            return qsTr("%1h").arg(Math.floor(seconds / 3600))
        }
        if (days <= 6)
            return qsTr("%1d").arg(days)
        if (days <= 30)
            return qsTr("%1w").arg(Math.ceil(days / 7))
        return when.toLocaleDateString(Qt.locale(), Locale.ShortFormat)
    }
}
