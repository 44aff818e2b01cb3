import QtQuick 2.12
import OrvixApps 1.0

// The demo applications as cards in a grid, sorted by their order.
Page {
    id: demosPage
    title: "Demos"
    backgroundColor: Theme.secondaryBackgroundColor

    // The demos by ascending "order"; equal orders keep the catalogue's order.
    readonly property var sortedDemos: {
        var demos = exampleData && exampleData.demos.source ? exampleData.demos.source : []
        return demos.map(function (demo, position) {
            return {"demo": demo, "position": position}
        }).sort(function (a, b) {
            return (a.demo.order - b.demo.order) || (a.position - b.position)
        }).map(function (entry) {
            return entry.demo
        })
    }

    AppFlickable {
        id: flickable
        anchors.fill: parent
        contentHeight: grid.height + Theme.dp(30)

        Grid {
            id: grid
            objectName: "demoGrid"
            y: Theme.dp(15)
            width: flickable.width
            columns: width >= Theme.dp(600) ? 2 : 1
            rowSpacing: Theme.dp(15)
            columnSpacing: -Theme.dp(15)

            Repeater {
                model: demosPage.sortedDemos
                delegate: Item {
                    id: cardSlot
                    readonly property var demo: modelData
                    objectName: "demoCard_" + modelData.id
                    width: grid.width / grid.columns
                    height: card.height

                    Rectangle {
                        id: card
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Math.min(Theme.dp(600), (grid.width - Theme.dp(30)
                                                        - (grid.columns - 1) * Theme.dp(15)) / grid.columns)
                        height: cardContent.height + Theme.dp(30)
                        radius: Theme.dp(5)
                        color: Theme.backgroundColor

                        MouseArea {
                            anchors.fill: parent
                            onClicked: demosPage.showDemo(cardSlot.demo)
                        }

                        Column {
                            id: cardContent
                            y: Theme.dp(15)
                            width: parent.width
                            spacing: Theme.dp(10)

                            AppText {
                                x: Theme.dp(15)
                                width: parent.width - Theme.dp(30)
                                text: cardSlot.demo.title
                                font.pixelSize: Theme.sp(16)
                                font.weight: Font.DemiBold
                                maximumLineCount: 1
                                elide: Text.ElideRight
                            }
                            AppText {
                                x: Theme.dp(15)
                                width: parent.width - Theme.dp(30)
                                text: cardSlot.demo.shortDescription || ""
                                font.pixelSize: Theme.sp(14)
                                wrapMode: Text.WordWrap
                            }
                            ImageCarousel {
                                width: parent.width
                                images: cardSlot.demo.images
                                visible: count > 0
                                onImageClicked: demosPage.showDemo(cardSlot.demo)
                            }
                        }
                    }
                }
            }
        }
    }

    // Instead of a blank page when the catalogue holds no demo.
    Column {
        objectName: "noDemosHint"
        visible: demosPage.sortedDemos.length === 0
        anchors.centerIn: parent
        spacing: Theme.dp(15)
        opacity: 0.5

        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            icon: IconType.play
            size: Theme.dp(70)
        }
        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(Theme.dp(280), demosPage.width - Theme.dp(30))
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: "No demos in this catalogue yet. The components and their examples are under "
                  + "\"Components\"."
        }
    }

    function showDemo(demo) {
        exampleData.trackEvent("LC: Click DemosPage Show Demo", {"demo": demo.id})
        navigationStack.push(demoDetails, {"demo": demo})
    }

    Component {
        id: demoDetails
        DemoDetailsPage {}
    }
}
