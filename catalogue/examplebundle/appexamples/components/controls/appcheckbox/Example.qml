import QtQuick 2.12
import Zento 3.0

// Check boxes for pizza toppings; the text lists the checked ones.
App {
    id: app
    objectName: "appcheckbox-basic"

    NavigationStack {
        Page {
            title: "AppCheckBox"

            Column {
                anchors.centerIn: parent
                spacing: dp(12)

                AppCheckBox { id: cheese; text: "Cheese"; checked: true }
                AppCheckBox { id: olives; text: "Olives" }
                AppCheckBox { id: mushrooms; text: "Mushrooms" }
                AppCheckBox { text: "Pineapple (sold out)"; enabled: false }

                AppText {
                    text: {
                        var chosen = []
                        if (cheese.checked) chosen.push("cheese")
                        if (olives.checked) chosen.push("olives")
                        if (mushrooms.checked) chosen.push("mushrooms")
                        return chosen.length ? "Pizza with " + chosen.join(", ") : "A plain pizza"
                    }
                }
            }
        }
    }
}
