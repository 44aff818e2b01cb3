import QtQuick 2.12
import Zento 3.0

// A sign-up form that checks its input while the user types: each field says what is wrong
// with it, and the form is sent only when every rule holds.
App {
    id: app
    objectName: "input-validation"

    // The accounts signed up in this session.
    property var members: []

    Navigation {
        NavigationItem {
            title: "Sign up"
            icon: IconType.pencil

            NavigationStack {
                SignUpPage {
                    onSignedUp: app.members = app.members.concat([member])
                }
            }
        }

        NavigationItem {
            title: "Members"
            icon: IconType.group

            NavigationStack {
                ListPage {
                    title: "Members"
                    model: app.members
                    emptyText: "Nobody signed up yet."
                    delegate: SimpleRow {
                        text: modelData.name
                        detailText: modelData.email
                        iconSource: IconType.user
                        showDisclosure: false
                    }
                }
            }
        }
    }
}
