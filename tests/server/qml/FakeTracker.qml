import QtQuick 2.12

// Stands in for the usage tracker: records each event, with its properties, into the journal
// it shares with a fake manager.
QtObject {
    property var journal: []

    function trackEventQml(name, propertiesText) {
        journal.push({ "event": name, "properties": JSON.parse(propertiesText) })
    }
}
