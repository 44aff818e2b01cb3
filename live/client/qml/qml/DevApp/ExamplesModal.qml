import QtQuick 2.12
import OrvixApps 1.0

// The "Examples" modal: lists several examples by title; choosing one closes the modal.
CatalogueModal {
    id: examplesModal

    property var examples: []
    property bool showShortDescription: false

    signal exampleSelected(var example)

    title: "Examples"

    function openWith(list) {
        examples = list
        open()
    }

    AppListView {
        objectName: "examplesList"
        anchors.fill: parent
        model: examplesModal.examples
        delegate: ExampleDelegate {
            objectName: "exampleRow_" + modelData.id
            text: modelData.title
            detailText: examplesModal.showShortDescription ? (modelData.shortDescription || "") : ""
            onSelected: {
                examplesModal.close()
                examplesModal.exampleSelected(modelData)
            }
        }
    }
}
