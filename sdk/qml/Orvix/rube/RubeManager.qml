import QtQuick 2.12

// Creates objects from QML files, with one component per file kept for the next object. A
// file that did not load is not kept, so that it is read again on the next call.
Item {
    property var __components: ({})

    function createObject(qmlPath, parent, properties) {
        var path = String(qmlPath)
        var component = __components[path]
        if (!component) {
            component = Qt.createComponent(path)
            if (component.status !== Component.Ready) {
                console.warn("RubeManager: Component for", "\"" + path + "\"", "is not ready!")
                console.warn("RubeManager: errorString: " + component.errorString())
                return null
            }
            __components[path] = component
        }
        var object = component.createObject(parent, properties || {})
        if (!object)
            console.warn("RubeManager: Error creating object from component", "\"" + path
                         + "\".")
        return object
    }
}
