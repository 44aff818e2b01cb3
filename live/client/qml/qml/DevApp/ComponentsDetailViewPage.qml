import QtQuick 2.12
import OrvixApps 1.0

// Details of a component, or of an example that does not run here: its documentation and
// source buttons and its description.
Page {
    id: detailPage
    objectName: "componentsDetailViewPage"

    property var demo: ({})
    // The category the page was opened from, or the empty text.
    property string category

    title: demo && demo.title ? demo.title : ""

    // A component's links are those of its first example.
    readonly property var linkEntry: demo && demo.type === "component"
                                     ? (demo.examples && demo.examples.length > 0 ? demo.examples[0] : null)
                                     : demo

    Component.onCompleted: exampleData.trackEvent("LC: Show Example DetailView",
                                                  {"category": category, "example": demo.id || ""})

    Row {
        id: header
        objectName: "detailHeader"
        width: parent.width
        height: Theme.dp(60)

        DetailHeaderButton {
            objectName: "docsButton"
            text: "Docs"
            icon: IconType.filetexto
            visible: !!detailPage.linkEntry && !!detailPage.linkEntry.docLink
            onClicked: {
                detailPage.__track("Docs")
                exampleData.openDocsForExample(detailPage.linkEntry, sourceModal)
            }
        }
        DetailHeaderButton {
            objectName: "sourceButton"
            text: "Source Code"
            icon: IconType.code
            visible: exampleData.hasSourceLink(detailPage.linkEntry)
            onClicked: {
                detailPage.__track("Sources")
                exampleData.openSourcesForExample(detailPage.linkEntry, sourceModal)
            }
        }
    }

    AppFlickable {
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: description.height + Theme.dp(30)
        clip: true

        AppText {
            id: description
            x: Theme.dp(Theme.contentPadding)
            y: Theme.dp(15)
            width: parent.width - 2 * x
            wrapMode: Text.WordWrap
            text: detailPage.demo && detailPage.demo.description ? detailPage.demo.description : ""
        }
    }

    function __track(button) {
        exampleData.trackEvent("LC: Click Components Button for Example",
                               {"button": button, "category": category, "example": demo.id || ""})
    }

    SourceModal {
        id: sourceModal
        objectName: "sourceModal"
        entryTitle: detailPage.title
    }
}
