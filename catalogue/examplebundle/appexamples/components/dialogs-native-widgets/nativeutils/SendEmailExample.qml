import QtQuick 2.12
import Zento 3.0

// NativeUtils.sendEmail: fills in the recipient, subject and text in the system's mail app.
App {
    id: app
    objectName: "nativeutils-sendemail"

    property int drafts: 0

    NavigationStack {
        Page {
            title: "Send E-mail"
            Column {
                anchors.centerIn: parent
                width: parent.width - dp(32)
                spacing: dp(8)
                AppTextField { id: to; width: parent.width; placeholderText: "To"; text: "support@example.org" }
                AppTextField { id: subject; width: parent.width; placeholderText: "Subject"; text: "Feedback" }
                AppTextField { id: body; width: parent.width; placeholderText: "Message" }
                AppButton {
                    text: "Write e-mail"
                    onClicked: {
                        nativeUtils.sendEmail(to.text, subject.text, body.text)
                        app.drafts++
                    }
                }
                AppText { text: "Drafts handed to the mail app: " + app.drafts }
            }
        }
    }
}
