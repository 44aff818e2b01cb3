import QtQuick 2.12
import OrvixApps 1.0

// First page of the "Components" entry: one row per category of the catalogue.
Page {
    id: categoriesPage
    title: navigationStack && navigationStack.splitView ? "Categories" : "Components"

    AppListView {
        id: categoryList
        objectName: "categoryList"
        anchors.fill: parent
        model: exampleData ? exampleData.categories : null
        delegate: ExampleDelegate {
            objectName: "categoryRow_" + model.id
            text: model.name
            detailText: model.description
            imageSource: exampleData.getAssetUrl(model.icon, false)
            imageMaxSize: Theme.dp(32)
            image.sourceSize.width: Theme.dp(64)
            image.sourceSize.height: Theme.dp(64)
            onSelected: categoriesPage.showCategory(exampleData.categories.get(index))
        }
    }

    function showCategory(category) {
        exampleData.trackEvent("LC: Click Component Category", {"category": category.id})
        navigationStack.popAllExceptFirstAndPush(componentsPage, {"category": category})
    }

    Component {
        id: componentsPage
        ComponentsPage {}
    }
}
