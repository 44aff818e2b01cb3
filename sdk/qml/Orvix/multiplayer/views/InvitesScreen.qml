import QtQuick 2.12
import OrvixApps 1.0
import "MultiplayerViewLogic.js" as Logic

// The invitations of other players ("Your Invitations"), loaded whenever the screen shows or
// hides; "Accept" joins the invitation's room.
Item {
    id: invitesScreen

    property var view
    readonly property var network: view ? view.gameNetworkItem : null
    readonly property var invites: network && network.invites ? network.invites : []

    onVisibleChanged: {
        if (network)
            network.api.getInvites()
    }

    function senderName(invite) {
        var name = Logic.text(invite.sender_name)
        return name ? name : "Player " + (Number(invite.sender_id) || 0)
    }

    function inviteData(invite) {
        return invite.message || invite.data || {}
    }

    Text {
        id: heading
        objectName: "invitesHeading"
        x: 16
        y: 12
        width: parent.width - 32
        text: qsTr("Your Invitations")
        textFormat: Text.PlainText
        font.pixelSize: 18
        color: invitesScreen.view ? invitesScreen.view.bodyColor : "#484848"
    }

    ListView {
        objectName: "invitesList"
        anchors.top: heading.bottom
        anchors.topMargin: 8
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        model: invitesScreen.invites

        delegate: UserRow {
            view: invitesScreen.view
            name: invitesScreen.senderName(modelData)
            detail: Logic.text(invitesScreen.inviteData(modelData).inviteText)
            actionText: qsTr("Accept")
            onActionClicked: invitesScreen.view.acceptInvitation(invitesScreen.inviteData(modelData))
        }
    }
}
