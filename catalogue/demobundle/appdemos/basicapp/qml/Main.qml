import QtQuick 2.12
import Zento 3.0
import "model"
import "logic"
import "pages"

// A basic to-do list split into model (data and storage), view (the pages) and controller
// (the actions the pages signal).
App {
    id: app
    objectName: "basicapp"

    // Controller: the pages only signal what the user wants.
    Logic {
        id: logic
    }

    // Model: reacts to the controller and keeps the to-dos in the app's storage.
    DataModel {
        id: dataModel
        dispatcher: logic
    }

    Navigation {
        NavigationItem {
            title: "To-dos"
            icon: IconType.list

            NavigationStack {
                TodoListPage {
                    todos: dataModel.todos
                    onAddTodo: logic.addTodo(title)
                    onRemoveTodo: logic.removeTodo(index)
                }
            }
        }

        NavigationItem {
            title: "About"
            icon: IconType.info

            NavigationStack {
                AboutPage {
                    todoCount: dataModel.todos.length
                }
            }
        }
    }
}
