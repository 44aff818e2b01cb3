import QtQuick 2.12
import Zento 3.0
import "Rules.js" as Rules

// The form: a row per field with its problem below it, shown once the field was edited.
FlickablePage {
    id: page
    title: "Sign up"

    signal signedUp(var member)

    readonly property string nameProblem: Rules.name(nameRow.value)
    readonly property string emailProblem: Rules.email(emailRow.value)
    readonly property string passwordProblem: Rules.password(passwordRow.value)
    readonly property string confirmationProblem: Rules.confirmation(confirmRow.value, passwordRow.value)
    readonly property string ageProblem: Rules.age(ageRow.value)
    readonly property bool valid: nameProblem === "" && emailProblem === "" && passwordProblem === ""
                                  && confirmationProblem === "" && ageProblem === "" && terms.checked

    flickable.contentHeight: form.height + dp(40)

    Column {
        id: form
        width: parent.width
        y: dp(10)

        TextFieldRow {
            id: nameRow
            width: parent.width
            label: "Name"
            placeHolder: "Ada Lovelace"
            textFieldItem.objectName: "nameField"
        }
        Problem { id: nameHint; objectName: "nameProblem"; field: nameRow; text: page.nameProblem }

        TextFieldRow {
            id: emailRow
            width: parent.width
            label: "Email"
            placeHolder: "ada@example.org"
            textFieldItem.objectName: "emailField"
            textFieldItem.inputMode: textFieldItem.inputModeEmail
        }
        Problem { id: emailHint; objectName: "emailProblem"; field: emailRow; text: page.emailProblem }

        TextFieldRow {
            id: passwordRow
            width: parent.width
            label: "Password"
            textFieldItem.objectName: "passwordField"
            textFieldItem.inputMode: textFieldItem.inputModePassword
        }
        Problem { id: passwordHint; objectName: "passwordProblem"; field: passwordRow; text: page.passwordProblem }

        TextFieldRow {
            id: confirmRow
            width: parent.width
            label: "Repeat"
            textFieldItem.objectName: "confirmField"
            textFieldItem.inputMode: textFieldItem.inputModePassword
        }
        Problem { id: confirmHint; objectName: "confirmProblem"; field: confirmRow; text: page.confirmationProblem }

        TextFieldRow {
            id: ageRow
            width: parent.width
            label: "Age"
            placeHolder: "Years"
            textFieldItem.objectName: "ageField"
            textFieldItem.inputMethodHints: Qt.ImhDigitsOnly
        }
        Problem { id: ageHint; objectName: "ageProblem"; field: ageRow; text: page.ageProblem }

        AppCheckBox {
            id: terms
            objectName: "termsCheckBox"
            x: dp(16)
            height: dp(48)
            text: "I accept the terms of use"
        }

        AppButton {
            objectName: "submitButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Create account"
            enabled: page.valid
            onClicked: {
                page.signedUp({ "name": nameRow.value.trim(), "email": emailRow.value.trim() })
                result.text = "Welcome, " + nameRow.value.trim() + "!"
                for (var row of [nameRow, emailRow, passwordRow, confirmRow, ageRow])
                    row.value = ""
                for (var hint of [nameHint, emailHint, passwordHint, confirmHint, ageHint])
                    hint.touched = false
                terms.checked = false
            }
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: dp(8)
            visible: result.text !== ""
            Image {
                width: dp(24)
                height: width
                anchors.verticalCenter: parent.verticalCenter
                source: Qt.resolvedUrl("../assets/check.png")
                sourceSize.width: 64
            }
            AppText {
                id: result
                objectName: "formResult"
                anchors.verticalCenter: parent.verticalCenter
                color: "#43a047"
            }
        }
    }
}
