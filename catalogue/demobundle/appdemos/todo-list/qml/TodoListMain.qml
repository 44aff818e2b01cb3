import QtQuick 2.12
import Zento 3.0
import "logic"
import "model"
import "pages"

// A to-do list over a REST service, with the last list cached in the app's storage. Without
// a service address (a setting, empty by default) the list comes from the demo's sample file.
App {
    id: app
    objectName: "todo-list"

    // Controller: the actions of the pages.
    Logic {
        id: logic
    }

    // Model: the list, its cache and the service.
    DataModel {
        id: dataModel
        dispatcher: logic
    }

    Navigation {
        NavigationItem {
            title: "To-dos"
            icon: IconType.checksquareo

            NavigationStack {
                TodoListPage {}
            }
        }

        NavigationItem {
            title: "Settings"
            icon: IconType.cog

            NavigationStack {
                SettingsPage {}
            }
        }
    }
}
