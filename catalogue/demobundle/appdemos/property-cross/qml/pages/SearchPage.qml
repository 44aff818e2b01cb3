import QtQuick 2.12
import Zento 3.0

// Where to search, recent searches and the way to the favourites.
FlickablePage {
    id: page
    title: "Property Search"

    rightBarItem: IconButtonBarItem {
        objectName: "favouritesButton"
        icon: IconType.heart
        onClicked: page.navigationStack.push(Qt.resolvedUrl("ResultsPage.qml"),
                                             { "title": "Favourites", "listings": app.favourites })
    }

    flickable.contentHeight: content.height + dp(32)

    Column {
        id: content
        x: dp(16)
        y: dp(16)
        width: parent.width - dp(32)
        spacing: dp(14)

        AppImage {
            width: parent.width
            height: width * 2 / 3
            fillMode: Image.PreserveAspectCrop
            source: Qt.resolvedUrl("../../assets/houses/h1.png")
        }
        AppText {
            width: parent.width
            wrapMode: Text.WordWrap
            text: "Search for houses to buy by place name, for example Brighton, Leeds or York."
        }
        AppTextField {
            id: place
            objectName: "placeInput"
            width: parent.width
            placeholderText: "Place name"
            onAccepted: page.search(text)
        }
        AppButton {
            objectName: "goButton"
            width: parent.width
            text: "Go"
            onClicked: page.search(place.text)
        }
        AppText {
            id: problem
            objectName: "searchProblem"
            visible: text !== ""
            color: "#e53935"
        }
        AppText {
            visible: app.recentSearches.length > 0
            text: "Recent searches"
            font.bold: true
        }
        Repeater {
            model: app.recentSearches
            delegate: SimpleRow {
                width: content.width
                text: modelData
                onSelected: page.search(modelData)
            }
        }
    }

    function search(term) {
        problem.text = ""
        app.search(term, function (listings) {
            if (listings.length === 0) {
                problem.text = "No properties found in \"" + term.trim() + "\"."
                return
            }
            page.navigationStack.push(Qt.resolvedUrl("ResultsPage.qml"),
                                      { "title": term.trim(), "listings": listings })
        }, function (message) {
            problem.text = message
        })
    }
}
