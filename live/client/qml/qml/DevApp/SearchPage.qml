import QtQuick 2.12
import QtQml 2.14
import OrvixApps 1.0
import "searchtext.js" as SearchText

// Searches demos, examples and components by title, description and tags.
Page {
    id: searchPage
    title: "Search"
    backgroundColor: Theme.secondaryBackgroundColor

    readonly property string externalTags: typeof devAppIn !== "undefined" && devAppIn && devAppIn.tags
                                           ? String(devAppIn.tags) : ""
    readonly property string searchText: searchInput.text
    readonly property string cleanedText: SearchText.clean(searchText)
    readonly property bool searching: SearchText.isSearchable(cleanedText)
    readonly property alias results: resultModel
    readonly property alias searchField: searchInput

    onAppeared: {
        if (!Theme.isAndroid && searchInput.text === "")
            searchInput.forceActiveFocus()
    }

    Rectangle {
        id: searchBar
        width: parent.width
        height: Theme.dp(56)
        color: Theme.backgroundColor

        AppTextField {
            id: searchInput
            objectName: "searchField"
            anchors.left: parent.left
            anchors.leftMargin: Theme.dp(Theme.contentPadding)
            anchors.right: clearButton.visible ? clearButton.left : parent.right
            anchors.rightMargin: Theme.dp(Theme.contentPadding)
            anchors.verticalCenter: parent.verticalCenter
            placeholderText: "Search"
            enabled: searchPage.externalTags === ""
            showClearButton: searchPage.externalTags === "" && !Theme.isDesktop
        }

        Binding {
            target: searchInput
            property: "text"
            value: searchPage.externalTags.replace(/,/g, " ")
            when: searchPage.externalTags !== ""
            restoreMode: Binding.RestoreBindingOrValue
        }

        AppButton {
            id: clearButton
            objectName: "clearButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            flat: true
            text: "Clear"
            visible: Theme.isDesktop && searchPage.externalTags === "" && opacity > 0
            opacity: searchInput.text !== "" ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 150 } }
            onClicked: {
                searchInput.text = ""
                searchInput.focus = false
            }
        }
    }

    SortFilterProxyModel {
        id: resultModel
        sourceModel: exampleData ? exampleData.componentsDemosExamples : null
        filters: AnyOf {
            RegExpFilter {
                roleName: "description"
                pattern: SearchText.textPattern(searchPage.cleanedText)
                caseSensitivity: Qt.CaseInsensitive
            }
            RegExpFilter {
                roleName: "title"
                pattern: SearchText.textPattern(searchPage.cleanedText)
                caseSensitivity: Qt.CaseInsensitive
            }
            RegExpFilter {
                roleName: "tagsAllAsString"
                pattern: SearchText.tagsPattern(searchPage.cleanedText)
                caseSensitivity: Qt.CaseInsensitive
            }
        }
        sorters: [
            StringSorter { roleName: "type" },
            StringSorter { roleName: "title" }
        ]
    }

    AppListView {
        id: resultList
        objectName: "resultList"
        // The list fills its parent by default, which would lay it over the search bar.
        anchors.fill: undefined
        anchors.top: searchBar.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        clip: true
        model: searchPage.searching ? resultModel : null
        section.property: "type"
        section.delegate: SimpleSection {
            title: searchPage.sectionTitle(section)
        }
        delegate: ExampleDelegate {
            objectName: "resultRow_" + model.id
            text: model.title
            detailText: (model.type === "demo" ? model.shortDescription : model.description) || ""
            onSelected: searchPage.selectEntry(resultModel.get(index))
        }
    }

    Column {
        anchors.centerIn: resultList
        spacing: Theme.dp(15)
        // By the results themselves: the list's own count can lag behind a change of its model.
        visible: !searchPage.searching || resultModel.count === 0

        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            icon: IconType.search
            size: Theme.dp(35)
            opacity: 0.15
        }
        AppText {
            objectName: "emptyText"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Theme.dp(280)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            opacity: 0.25
            text: !searchPage.searching
                  ? "Start typing keywords to search for components, examples or demos."
                  : "Nothing found."
        }
    }

    function sectionTitle(section) {
        switch (section) {
        case "example": return "Examples"
        case "demo": return "Demos"
        case "component": return "Components"
        }
        console.warn("Unknown section: " + section)
        return section
    }

    function selectEntry(entry) {
        if (!entry)
            return
        switch (entry.type) {
        case "example":
            runOrShowExample(entry)
            break
        case "demo":
            navigationStack.push(demoDetails, {"demo": entry})
            break
        case "component":
            if (!entry.examples) {
                console.error("Can't process click on component", JSON.stringify(entry))
            } else if (entry.examples.length === 0) {
                console.log("Component contains no examples.")
                navigationStack.push(detailPage, {"demo": entry})
            } else if (entry.examples.length === 1) {
                runOrShowExample(entry.examples[0])
            } else {
                examplesModal.openWith(entry.examples)
            }
            break
        default:
            console.error("Unknown item clicked or wrong data given.")
        }
    }

    function runOrShowExample(example) {
        if (example.runnableCurrentPlatform)
            loadExample(example)
        else
            navigationStack.push(detailPage, {"demo": example})
    }

    ExamplesModal {
        id: examplesModal
        objectName: "examplesModal"
        onExampleSelected: searchPage.runOrShowExample(example)
    }

    Component {
        id: detailPage
        ComponentsDetailViewPage {}
    }

    Component {
        id: demoDetails
        DemoDetailsPage {}
    }
}
