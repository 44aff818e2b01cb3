import QtQuick 2.12
import Zento 3.0

// Contact with other participants: the lounge chat, the participants to ask for a meeting and
// the meetings asked for.
Page {
    id: page
    title: "Connect"

    function escaped(text) {
        return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
                .replace(/"/g, "&quot;")
    }

    readonly property var slots: ["Day 1, 12:15 · Foyer", "Day 1, 15:00 · Coffee bar",
                                  "Day 2, 10:15 · Foyer", "Day 2, 12:15 · Terrace"]

    Column {
        id: heading
        width: parent.width

        AppText {
            objectName: "contactNotice"
            width: parent.width
            padding: dp(12)
            wrapMode: Text.WordWrap
            font.pixelSize: sp(13)
            color: Theme.secondaryTextColor
            text: app.contactConnected
                  ? (contact.problem !== "" ? contact.problem
                                            : contact.joined ? "You are in the lounge."
                                                             : "Join the lounge to chat and meet.")
                  : "Sample participants and messages. To meet the other participants, set the "
                    + "game network's address (gameNetworkUrl) and the multiplayer server's "
                    + "address (matchmakingServerAddress) in Settings."
        }
        AppButton {
            objectName: "joinLoungeButton"
            visible: app.contactConnected && !contact.joined
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Join the lounge"
            onClicked: contact.join()
        }
        AppTabBar {
            id: tabs
            width: parent.width
            AppTabButton {
                objectName: "loungeTab"
                text: "Lounge"
            }
            AppTabButton {
                objectName: "participantsTab"
                text: "Participants"
            }
            AppTabButton {
                objectName: "meetingsTab"
                text: "Meetings"
            }
        }
    }

    // The lounge.
    Item {
        visible: tabs.currentIndex === 0
        anchors.top: heading.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        AppListView {
            id: chat
            objectName: "loungeList"
            anchors.fill: undefined
            anchors.top: parent.top
            anchors.bottom: inputRow.top
            width: parent.width
            model: app.lounge
            onCountChanged: positionViewAtEnd()
            delegate: Item {
                objectName: "lounge_" + index
                readonly property string text: modelData.text
                width: chat.width
                height: bubble.height + dp(8)
                Rectangle {
                    id: bubble
                    x: modelData.own ? parent.width - width - dp(10) : dp(10)
                    y: dp(4)
                    width: Math.min(parent.width * 0.8, bubbleText.implicitWidth + dp(20))
                    height: bubbleText.height + dp(16)
                    radius: dp(10)
                    color: modelData.own ? "#d1c4e9" : "#eceff1"
                    AppText {
                        id: bubbleText
                        x: dp(10)
                        y: dp(8)
                        width: parent.width - dp(20)
                        wrapMode: Text.WordWrap
                        // What participants send is escaped: it shows as text, never as
                        // markup (which could load pictures from elsewhere).
                        text: (modelData.own ? "" : "<b>" + page.escaped(modelData.from) + "</b> ")
                              + page.escaped(modelData.text)
                              + " <font color='#78909c'>" + page.escaped(modelData.time) + "</font>"
                        textFormat: Text.StyledText
                    }
                }
            }
        }

        Row {
            id: inputRow
            anchors.bottom: parent.bottom
            x: dp(8)
            width: parent.width - dp(16)
            height: dp(56)
            spacing: dp(8)
            AppTextField {
                id: input
                objectName: "loungeInput"
                width: parent.width - send.width - dp(8)
                anchors.verticalCenter: parent.verticalCenter
                placeholderText: "Say something to everyone"
                onAccepted: if (app.say(text)) text = ""
            }
            AppButton {
                id: send
                objectName: "loungeSendButton"
                anchors.verticalCenter: parent.verticalCenter
                text: "Send"
                onClicked: if (app.say(input.text)) input.text = ""
            }
        }
    }

    // The participants.
    AppListView {
        visible: tabs.currentIndex === 1
        anchors.fill: undefined
        anchors.top: heading.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        model: app.contactConnected ? contact.participants : app.programme.participants
        emptyText: "Nobody else is in the lounge yet."
        delegate: SimpleRow {
            // Text from outside shows as it is, never as markup.
            textItem.textFormat: Text.PlainText
            detailTextItem.textFormat: Text.PlainText
            objectName: "participant_" + modelData.id
            text: modelData.name
            detailText: [modelData.company, modelData.interests].filter(Boolean).join(" · ")
            iconSource: IconType.user
            onSelected: page.navigationStack.push(meetComponent, { "participant": modelData })
        }
    }

    // The meetings.
    AppListView {
        objectName: "meetingsList"
        visible: tabs.currentIndex === 2
        anchors.fill: undefined
        anchors.top: heading.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        model: app.meetings
        emptyText: "No meetings yet. Ask a participant for one."
        delegate: SimpleRow {
            // Text from outside shows as it is, never as markup.
            textItem.textFormat: Text.PlainText
            detailTextItem.textFormat: Text.PlainText
            objectName: "meeting_" + index
            text: app.participant(modelData.participant).name + " · " + modelData.slot
            detailText: modelData.status
            iconSource: IconType.clocko
        }
    }

    Component {
        id: meetComponent
        ListPage {
            id: meetPage
            property var participant: ({})
            title: "Meet " + (participant.name || "")
            model: page.slots
            delegate: SimpleRow {
                // Text from outside shows as it is, never as markup.
                textItem.textFormat: Text.PlainText
                detailTextItem.textFormat: Text.PlainText
                objectName: "slot_" + index
                text: modelData
                detailText: "Ask " + meetPage.participant.name + " to meet here"
                onSelected: {
                    app.askForMeeting(meetPage.participant.id, modelData)
                    tabs.currentIndex = 2
                    meetPage.navigationStack.pop()
                }
            }
        }
    }
}
