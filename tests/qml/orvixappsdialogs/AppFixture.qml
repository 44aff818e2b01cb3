import QtQuick 2.12
import Zento 3.0

// An app with a navigation stack of one page, the way an app declares it.
App {
    property alias stack: stack

    storeWindowGeometry: false

    NavigationStack {
        id: stack
        Page { title: "Root" }
    }
}
