import QtQuick 2.12
import Zento 3.0
import "pages"

// A shopping list kept in a cloud database: sign in with e-mail and password, and the list is
// stored under the signed-in user, so every device of the user sees the same list. The cloud
// project's keys and the database's address are settings of the demo, empty by default; then
// the demo keeps its sample list on the device and says which settings would connect it.
App {
    id: app
    objectName: "shopping-list"

    // Settings of the demo: your Firebase project.
    property string firebaseApiKey: ""
    property string firebaseApplicationId: ""
    property string firebaseProjectId: ""
    property string firebaseDatabaseUrl: ""

    readonly property bool cloudConfigured: firebaseApiKey !== "" && firebaseDatabaseUrl !== ""
    readonly property bool online: cloudConfigured && auth.authenticated
    property var items: []

    function setItems(list) {
        items = list
        if (online)
            database.setUserValue("shoppinglist", list)
    }

    function loadSample() {
        if (!online)
            items = JSON.parse(fileUtils.readFile(Qt.resolvedUrl("../assets/sample-list.json")))
    }

    FirebaseConfig {
        id: config
        apiKey: app.firebaseApiKey
        applicationId: app.firebaseApplicationId
        projectId: app.firebaseProjectId
        databaseUrl: app.firebaseDatabaseUrl
    }

    FirebaseAuth {
        id: auth
        config: config
        onAuthenticatedChanged: if (authenticated) database.getUserValue("shoppinglist")
    }

    FirebaseDatabase {
        id: database
        config: config
        onReadCompleted: if (success && key === "shoppinglist") app.items = value || []
    }

    Component.onCompleted: loadSample()

    NavigationStack {
        id: stack
        LoginPage {
            auth: auth
            cloudConfigured: app.cloudConfigured
            onContinued: stack.push(listPageComponent)
        }
    }

    Component {
        id: listPageComponent
        ShoppingListPage {
            items: app.items
            online: app.online
            onChanged: app.setItems(list)
        }
    }
}
