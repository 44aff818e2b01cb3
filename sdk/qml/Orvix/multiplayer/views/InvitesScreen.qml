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
    // Names of the inviting users by id, looked up when an invitation does not bring one.
    property var names: ({})

    onVisibleChanged: {
        if (network)
            network.api.getInvites()
    }

    onInvitesChanged: {
        var missing = []
        for (var i = 0; i < invites.length; ++i) {
            var id = Number(invites[i].sender_id) || 0
            if (id > 0 && !invites[i].sender_name && names[id] === undefined && missing.indexOf(id) < 0)
                missing.push(id)
        }
        if (missing.length === 0 || !network)
            return
        network.getUsers(missing, Logic.ifAlive(invitesScreen, function (users) {
            var known = {}
            for (var key in invitesScreen.names)
                known[key] = invitesScreen.names[key]
            for (var j = 0; j < users.length; ++j)
                known[Logic.userId(users[j])] = Logic.userName(users[j])
            invitesScreen.names = known
        }))
    }

    function senderName(invite) {
        var id = Number(invite.sender_id) || 0
        var name = Logic.text(invite.sender_name) || Logic.text(names[id])
        return name ? name : "Player " + id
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
