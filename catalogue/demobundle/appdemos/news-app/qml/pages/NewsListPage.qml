import QtQuick 2.12
import Zento 3.0

// The articles, newest first, with a row of categories to filter them.
Page {
    id: page
    title: "News"
    backgroundColor: app.pageColor

    property string category: "All"

    ListModel {
        id: categories
        ListElement { name: "All" }
        ListElement { name: "Science" }
        ListElement { name: "Tech" }
        ListElement { name: "Sports" }
        ListElement { name: "Travel" }
    }

    JsonListModel {
        id: articleModel
        source: app.articles
        keyField: "id"
        fields: ["id", "category", "title", "author", "date", "image", "text"]
    }

    SortFilterProxyModel {
        id: shownArticles
        sourceModel: articleModel
        filters: ValueFilter {
            roleName: "category"
            value: page.category
            enabled: page.category !== "All"
        }
        sorters: StringSorter {
            roleName: "date"
            sortOrder: Qt.DescendingOrder
        }
    }

    Row {
        id: categoryBar
        x: dp(8)
        y: dp(8)
        spacing: dp(6)

        Repeater {
            model: categories
            delegate: Rectangle {
                objectName: "category_" + model.name
                width: label.width + dp(20)
                height: dp(32)
                radius: height / 2
                color: page.category === model.name ? Theme.tintColor : app.cardColor

                AppText {
                    id: label
                    anchors.centerIn: parent
                    text: model.name
                    font.pixelSize: sp(13) * app.fontScale
                    color: page.category === model.name ? "white" : app.textColor
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: page.category = model.name
                }
            }
        }
    }

    AppText {
        anchors.centerIn: parent
        visible: app.feedError !== ""
        text: app.feedError
        color: "#e53935"
    }

    AppListView {
        id: list
        objectName: "articleList"
        anchors.fill: undefined
        anchors.top: categoryBar.bottom
        anchors.topMargin: dp(8)
        anchors.bottom: parent.bottom
        width: parent.width
        model: shownArticles
        backgroundColor: app.pageColor

        delegate: Rectangle {
            objectName: "article_" + model.id
            readonly property string category: model.category
            width: list.width
            height: dp(96) * Math.max(1, app.fontScale * 0.9)
            color: mouse.pressed ? app.cardColor : app.pageColor

            Image {
                id: thumbnail
                x: dp(12)
                anchors.verticalCenter: parent.verticalCenter
                width: dp(100)
                height: dp(72)
                fillMode: Image.PreserveAspectCrop
                source: Qt.resolvedUrl("../../assets/" + model.image)
                sourceSize.width: 320
            }
            Column {
                anchors.left: thumbnail.right
                anchors.leftMargin: dp(12)
                anchors.right: parent.right
                anchors.rightMargin: dp(12)
                anchors.verticalCenter: parent.verticalCenter
                spacing: dp(4)

                AppText {
                    text: model.category.toUpperCase()
                    color: Theme.tintColor
                    font.pixelSize: sp(11) * app.fontScale
                    font.bold: true
                }
                AppText {
                    width: parent.width
                    text: model.title
                    color: app.textColor
                    font.pixelSize: sp(15) * app.fontScale
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }
            MouseArea {
                id: mouse
                anchors.fill: parent
                onClicked: page.navigationStack.push(Qt.resolvedUrl("ArticlePage.qml"),
                                                     { "article": articleModel.get(articleModel.indexOf(model.id)) })
            }
        }
    }
}
