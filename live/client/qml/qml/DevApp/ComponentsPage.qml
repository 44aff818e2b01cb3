import QtQuick 2.12
import OrvixApps 1.0

// The components of one category; choosing one runs or shows its example.
Page {
    id: componentsPage
    objectName: "componentsPage"

    property var category: ({})
    readonly property string categoryId: category && category.id ? category.id : ""

    title: category && category.name ? category.name : ""

    Component.onCompleted: exampleData.trackEvent("LC: Components Show List of Examples",
                                                  {"category": categoryId})

    AppListView {
        objectName: "componentList"
        anchors.fill: parent
        model: componentsPage.category && componentsPage.category.components
               ? componentsPage.category.components : []
        delegate: SwipeOptionsContainer {
            id: swipeRow
            objectName: "componentSwipe_" + modelData.id
            readonly property var firstExample: modelData.examples && modelData.examples.length > 0
                                                ? modelData.examples[0] : null
            // Without a button to show the row does not move.
            overshoot: rightOption.width > 0

            ExampleDelegate {
                objectName: "componentRow_" + modelData.id
                text: modelData.title
                detailText: modelData.description
                onSelected: componentsPage.selectComponent(modelData)
            }

            rightOption: Row {
                height: swipeRow.height

                // Only the buttons with an address to open: the first example's documentation
                // link, and its source address (off while the catalogue's source code and cloud
                // IDE base URL settings are empty).
                SwipeButton {
                    objectName: "docsButton"
                    visible: !!swipeRow.firstExample && !!swipeRow.firstExample.docLink
                    width: Math.max(Theme.dp(80), implicitWidth)
                    text: "Docs"
                    icon: IconType.filetexto
                    backgroundColor: Theme.secondaryBackgroundColor
                    textColor: Theme.tintColor
                    textColorPressed: Theme.tintColor
                    onClicked: componentsPage.openFirstExample(modelData, "Docs")
                }
                SwipeButton {
                    objectName: "sourceButton"
                    visible: exampleData.hasSourceLink(swipeRow.firstExample)
                    width: Math.max(Theme.dp(80), implicitWidth)
                    text: "Source Code"
                    icon: IconType.code
                    backgroundColor: Theme.secondaryBackgroundColor
                    textColor: Theme.tintColor
                    textColorPressed: Theme.tintColor
                    onClicked: componentsPage.openFirstExample(modelData, "Sources")
                }
            }
        }
    }

    function selectComponent(component) {
        var examples = component.examples || []
        if (examples.length === 0) {
            __track("LC: Click Components Example", "none")
            navigationStack.push(detailPage, {"demo": component, "category": categoryId})
        } else if (examples.length === 1) {
            __track("LC: Click Components Example", examples[0].id)
            runOrShowExample(examples[0])
        } else {
            __track("LC: Click Components Example", "selection")
            examplesModal.openWith(examples)
        }
    }

    function runOrShowExample(example) {
        if (example.runnableCurrentPlatform) {
            __track("LC: Click Components Button for Example", example.id, "Run")
            loadExample(example)
        } else {
            __track("LC: Click Components Button for Example", example.id, "Details")
            navigationStack.push(detailPage, {"demo": example, "category": categoryId})
        }
    }

    function openFirstExample(component, button) {
        var examples = component.examples || []
        if (examples.length === 0)
            return
        if (button === "Docs")
            exampleData.openDocsForExample(examples[0])
        else
            exampleData.openSourcesForExample(examples[0])
        __track("LC: Click Components Button for Example", examples[0].id, button)
    }

    function __track(name, example, button) {
        var properties = {"category": categoryId, "example": example}
        if (button !== undefined)
            properties.button = button
        exampleData.trackEvent(name, properties)
    }

    ExamplesModal {
        id: examplesModal
        objectName: "examplesModal"
        onExampleSelected: componentsPage.runOrShowExample(example)
    }

    Component {
        id: detailPage
        ComponentsDetailViewPage {}
    }
}
