import QtQuick 2.12
import OrvixApps 1.0
import ".." as GameNetworkTypes

// A row for one user in the social pages: position, picture with flag, name, detail text and a
// value on the right. The page that shows the row fills its user object from the row data
// (initializeSocialUserDelegate(socialUser, data)); a tap goes to the page. Every text is shown
// as plain text.
Item {
    id: delegate

    property var rowData: typeof modelData !== "undefined" ? modelData : null
    property int rowIndex: typeof index !== "undefined" ? index : -1
    property var socialPage: __findPage(parent)
    readonly property alias socialUser: user

    property string leftText
    property string text: user.name
    property string detailText
    property string rightText
    property bool highlighted: false
    property color highlightColor: socialPage && socialPage.socialViewItem
                                   ? socialPage.socialViewItem.tintUltraLightColor : "#fde"
    property bool flagVisible: !!(socialPage && socialPage.socialViewItem
                                  && socialPage.socialViewItem.countryCodeEnabled)
    property bool showImage: true
    // The page sets the texts, position and highlight (the view's default rows); a project's
    // own row binds them itself.
    property bool textsFromPage: false
    readonly property alias image: userImage

    signal selected

    width: parent ? parent.width : implicitWidth
    implicitWidth: Theme.dp(320)
    implicitHeight: Math.max(Theme.dp(64), textColumn.implicitHeight + Theme.dp(16))

    GameNetworkTypes.GameNetworkUser {
        id: user
    }

    Rectangle {
        anchors.fill: parent
        color: delegate.highlighted ? delegate.highlightColor : "white"
    }

    Row {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: Theme.dp(12)
        anchors.rightMargin: Theme.dp(12)
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.dp(10)

        AppText {
            id: positionText
            objectName: "positionText"
            anchors.verticalCenter: parent.verticalCenter
            width: text !== "" ? Theme.dp(32) : 0
            visible: text !== ""
            text: delegate.leftText
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            color: "#484848"
        }

        SocialUserImage {
            id: userImage
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.dp(44)
            height: Theme.dp(44)
            visible: delegate.showImage
            source: user.profileImageUrl
            locale: delegate.flagVisible ? user.locale : ""
            gameNetworkItem: delegate.socialPage ? delegate.socialPage.gameNetworkItem : null
        }

        Column {
            id: textColumn
            anchors.verticalCenter: parent.verticalCenter
            width: content.width - positionText.width - (userImage.visible ? userImage.width : 0)
                   - valueText.width - content.spacing * 3
            spacing: Theme.dp(2)

            AppText {
                objectName: "nameText"
                width: parent.width
                text: delegate.text
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: "#484848"
            }

            AppText {
                objectName: "detailText"
                width: parent.width
                visible: text !== ""
                text: delegate.detailText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                // A row shows the start of a long detail; the rest is elided.
                maximumLineCount: 4
                elide: Text.ElideRight
                fontSize: 13
                color: "#9a9a9a"
            }
        }

        AppText {
            id: valueText
            objectName: "valueText"
            anchors.verticalCenter: parent.verticalCenter
            text: delegate.rightText
            textFormat: Text.PlainText
            color: "#484848"
        }
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: delegate.socialPage ? delegate.socialPage.__separatorColor : "#f4f4f4"
    }

    MouseArea {
        anchors.fill: parent
        onClicked: {
            delegate.selected()
            if (delegate.socialPage && delegate.socialPage.__socialUserDelegateSelected)
                delegate.socialPage.__socialUserDelegateSelected(delegate.socialUser, delegate.rowData)
        }
    }

    onRowDataChanged: __initialize()
    onSocialPageChanged: __initialize()
    Component.onCompleted: __initialize()

    function __findPage(item) {
        for (var candidate = item; candidate; candidate = candidate.parent) {
            if (candidate.socialViewItem !== undefined && candidate.gameNetworkItem !== undefined)
                return candidate
        }
        return null
    }

    function __initialize() {
        if (!socialPage || rowData === null || rowData === undefined)
            return
        if (typeof socialPage.initializeSocialUserDelegate === "function")
            socialPage.initializeSocialUserDelegate(user, rowData)
        if (textsFromPage && typeof socialPage.__decorateSocialUserDelegate === "function")
            socialPage.__decorateSocialUserDelegate(delegate, rowData)
    }
}
