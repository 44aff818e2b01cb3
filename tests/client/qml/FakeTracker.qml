import QtQuick 2.12

// Stands in for the usage tracker: keeps the events.
QtObject {
    property var events: []
    function trackEventQml(name, properties) {
        events = events.concat([{ "name": name, "properties": properties }])
    }
    function names() {
        return events.map(function (event) { return event.name })
    }
}
