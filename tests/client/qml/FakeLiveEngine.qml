import QtQuick 2.12

QtObject {
    property bool persistent: false
    function keepPersistentWindow() { return persistent }
    function startQtCreator(file) {}
}
