import QtQuick 2.12
import OrvixApps 1.0

// Details of a demo: run it, open it in the IDE, its documentation and sources, its pictures,
// description, tags, complexity and the components it uses.
Page {
    id: detailsPage
    objectName: "demoDetailsPage"

    property var demo: ({})

    readonly property bool runnable: !!demo && !!demo.runnableCurrentPlatform
    // Only where the start screen finds an installed SDK with the IDE: elsewhere the button
    // would do nothing.
    readonly property bool desktopIde: Theme.isDesktop && !Theme.isWasm && qtCreatorAvailable
    readonly property string codeButtonText: demo && demo.cideUrl ? "Cloud IDE" : "Source Code"
    readonly property int buttonCount: (runnable ? 1 : 0) + (desktopIde ? 1 : 0)
                                       + (docsButton.visible ? 1 : 0) + (codeButton.visible ? 1 : 0)

    title: demo && demo.title ? demo.title : ""
    backgroundColor: Theme.backgroundColor

    Component.onCompleted: exampleData.trackEvent("LC: Show DemoDetails", {"demo": demo.id})

    Row {
        id: header
        objectName: "detailHeader"
        width: parent.width
        height: Theme.dp(60)

        DetailHeaderButton {
            objectName: "runButton"
            share: 4
            text: "Run"
            icon: IconType.play
            visible: detailsPage.runnable
            onClicked: {
                detailsPage.__track("Run")
                loadDemo(detailsPage.demo)
            }
        }
        DetailHeaderButton {
            objectName: "ideButton"
            share: 4
            text: "Qt Creator"
            icon: IconType.wrench
            visible: detailsPage.desktopIde
            onClicked: {
                detailsPage.__track("Qt Creator")
                loadDemoInQtCreator(detailsPage.demo)
            }
        }
        DetailHeaderButton {
            id: docsButton
            objectName: "docsButton"
            share: 4
            text: "Docs"
            icon: IconType.filetexto
            visible: !!detailsPage.demo && !!detailsPage.demo.docLink
            onClicked: {
                detailsPage.__track("Documentation")
                if (Theme.isAndroid || Theme.isIos) {
                    sourceModal.titleType = "Docs"
                    sourceModal.url = detailsPage.demo.docLink
                    sourceModal.open()
                } else if (typeof nativeUtils !== "undefined" && nativeUtils) {
                    nativeUtils.openUrl(detailsPage.demo.docLink)
                }
            }
        }
        DetailHeaderButton {
            id: codeButton
            objectName: "codeButton"
            share: 4
            text: detailsPage.codeButtonText
            icon: IconType.code
            visible: exampleData.hasSourceLink(detailsPage.demo)
            onClicked: {
                detailsPage.__track(detailsPage.codeButtonText)
                exampleData.openSourcesForExample(detailsPage.demo, sourceModal)
            }
        }
    }

    AppFlickable {
        id: flickable
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: body.height + Theme.dp(30)
        clip: true

        Column {
            id: body
            width: flickable.width
            spacing: Theme.dp(12)

            ImageCarousel {
                width: parent.width
                imageHeight: Theme.dp(190)
                height: imageHeight + 2 * Theme.dp(Theme.contentPadding)
                topMargin: Theme.dp(Theme.contentPadding)
                snapMode: ListView.SnapToItem
                images: detailsPage.demo ? detailsPage.demo.images : []
                visible: count > 0
            }
            Rectangle { width: parent.width; height: 1; color: Theme.dividerColor }
            AppText {
                x: Theme.dp(Theme.contentPadding)
                width: parent.width - 2 * x
                textFormat: Text.RichText
                wrapMode: Text.WordWrap
                text: detailsPage.demo && detailsPage.demo.description ? detailsPage.demo.description : ""
            }
            Row {
                x: Theme.dp(Theme.contentPadding)
                spacing: Theme.dp(10)
                AppText { text: "Tags"; font.bold: true; anchors.verticalCenter: parent.verticalCenter }
                Flickable {
                    width: body.width - x - Theme.dp(60)
                    height: Theme.dp(30)
                    contentWidth: tagRow.width
                    flickableDirection: Flickable.HorizontalFlick
                    clip: true
                    Row {
                        id: tagRow
                        spacing: Theme.dp(6)
                        Repeater {
                            model: detailsPage.demo && detailsPage.demo.tags ? detailsPage.demo.tags : []
                            delegate: Rectangle {
                                height: Theme.dp(26)
                                width: tagText.implicitWidth + Theme.dp(16)
                                radius: height / 2
                                color: Theme.dividerColor
                                AppText {
                                    id: tagText
                                    anchors.centerIn: parent
                                    text: modelData
                                    font.pixelSize: Theme.sp(12)
                                }
                            }
                        }
                    }
                }
            }
            Row {
                x: Theme.dp(Theme.contentPadding)
                spacing: Theme.dp(10)
                AppText { text: "Complexity"; font.bold: true }
                AppText { text: detailsPage.demo && detailsPage.demo.complexity ? detailsPage.demo.complexity : "" }
            }
            Rectangle { width: parent.width; height: 1; color: Theme.dividerColor }
            AppText {
                x: Theme.dp(Theme.contentPadding)
                text: "Used Components"
                color: Theme.secondaryTextColor
                font.pixelSize: Theme.sp(13)
            }
            Repeater {
                model: detailsPage.demo && detailsPage.demo.usedComponents ? detailsPage.demo.usedComponents : []
                delegate: ExampleDelegate {
                    objectName: "usedComponentRow_" + modelData.id
                    width: body.width
                    text: modelData.title
                    detailText: modelData.description
                    enabled: detailsPage.runnableExamples(modelData).length > 0
                    onSelected: detailsPage.selectComponent(modelData)
                }
            }
        }
    }

    function runnableExamples(component) {
        return (component.examples || []).filter(function (example) {
            return example.runnableCurrentPlatform
        })
    }

    function selectComponent(component) {
        var examples = runnableExamples(component)
        if (examples.length === 1) {
            __trackComponent(component, examples[0].id)
            loadExample(examples[0])
        } else if (examples.length > 1) {
            __trackComponent(component, "selection")
            examplesModal.openWith(examples)
        }
    }

    function __track(button) {
        exampleData.trackEvent("LC: Click DemoDetails Button", {"button": button, "demo": demo.id})
    }

    function __trackComponent(component, example) {
        exampleData.trackEvent("LC: Click DemoDetails Button for Used Component",
                               {"component": component.id, "demo": demo.id, "example": example})
    }

    ExamplesModal {
        id: examplesModal
        objectName: "examplesModal"
        showShortDescription: true
        onExampleSelected: loadExample(example)
    }

    SourceModal {
        id: sourceModal
        objectName: "sourceModal"
        entryTitle: detailsPage.title
        onVisibleChanged: exampleData.trackEvent("LC: Change DemoDetails Overlay Modal WebView State",
                                                 {"show": visible ? "true" : "false", "demo": detailsPage.demo.id})
    }
}
