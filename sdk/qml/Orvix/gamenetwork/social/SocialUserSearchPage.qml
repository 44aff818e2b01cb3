import QtQuick 2.12
import OrvixApps 1.0
import "socialusers.js" as Users

// Searches the game's users by name: the results sorted by friend status and position, each
// with its relation to the local user; "Show more..." loads the next page. Selecting the local
// user opens his profile, any other user the chat with him.
SocialPage {
    id: searchPage

    // Only users that keep custom data are listed.
    property bool filterToUsersWithCustomData: false
    readonly property var results: __results(gameNetworkItem ? gameNetworkItem.userSearchResult : [])
    readonly property alias searchBar: bar
    readonly property alias listView: list
    readonly property bool moreAvailable: !!__lastSearchRequest && __searchPageInfo().showLoadMoreButton === true

    property var __lastSearchRequest: null

    signal userSelected(var gameNetworkUser, var modelData)

    title: qsTr("User Search")

    SearchBar {
        id: bar
        objectName: "userSearchBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        keepVisible: true
        onAccepted: searchPage.search(text)
        onTextChanged: searchPage.search(text)
    }

    AppListView {
        id: list
        // In place of the list's own filling of the page.
        anchors.fill: undefined
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        clip: true
        model: searchPage.results
        delegate: searchPage.socialViewItem ? searchPage.socialViewItem.newMessageUserDelegate
                                            : standaloneRow
        emptyText: qsTr("No users found")
        footer: Item {
            width: list.width
            height: moreButton.visible ? moreButton.height : 0
            AppButton {
                id: moreButton
                objectName: "userSearchShowMore"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: searchPage.moreAvailable
                flat: true
                text: qsTr("Show more...")
                onClicked: searchPage.loadMore()
            }
        }
    }

    // The rows of a search page used without a social view.
    Component {
        id: standaloneRow
        SocialUserDelegate {
            textsFromPage: true
        }
    }

    Connections {
        target: searchPage.gameNetworkItem ? searchPage.gameNetworkItem.api : null
        ignoreUnknownSignals: true
        function onResponseFinished(request, response) {
            if (request && request.action === "search_user")
                searchPage.__lastSearchRequest = request
        }
    }

    Component.onCompleted: search(bar.text)

    function search(query) {
        if (gameNetworkItem)
            gameNetworkItem.searchUser(query)
    }

    function loadMore() {
        if (gameNetworkItem && __lastSearchRequest)
            gameNetworkItem.loadMore(__lastSearchRequest)
    }

    function __searchPageInfo() {
        var info = gameNetworkItem ? gameNetworkItem.pageForRequestMetaData : null
        return info && info.search_user ? info.search_user : {}
    }

    function __results(list) {
        var rows = Array.isArray(list) ? list.slice() : []
        if (filterToUsersWithCustomData) {
            rows = rows.filter(function (row) {
                var data = Users.recordOf(row).data
                return data !== undefined && data !== null && data !== "" && data !== "{}"
            })
        }
        if (gameNetworkItem)
            gameNetworkItem.sortUserListByStatusAndName(rows)
        return rows
    }

    function initializeSocialUserDelegate(socialUser, data) {
        Users.fill(socialUser, data)
    }

    function __decorateSocialUserDelegate(delegate, data) {
        var isMe = Users.idOf(data) === __localUserId()
        var status = Users.recordOf(data).status
        delegate.text = delegate.socialUser.name
        delegate.detailText = isMe ? qsTr("This is you")
                            : status === "requested" ? qsTr("You sent a friend request")
                            : status === "confirmed" ? qsTr("You are friends")
                            : status === "pending" ? qsTr("Waiting for friend approval") : ""
    }

    function __socialUserDelegateSelected(socialUser, data) {
        userSelected(socialUser, data)
        if (!socialViewItem)
            return
        if (Users.idOf(data) === __localUserId())
            socialViewItem.pushProfilePage(undefined, navigationStack)
        else
            socialViewItem.pushChatPage(data, navigationStack)
    }
}
