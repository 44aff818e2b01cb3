import QtQuick 2.12
import Zento 3.0
import "pages"

// The touch screen of a coffee machine: pick a drink, adjust it, brew it; a second screen
// shows the machine's supplies.
App {
    id: app
    objectName: "coffee-machine"

    readonly property color panelColor: "#211a17"
    readonly property color accentColor: "#d4a373"

    readonly property var drinks: {
        var text = fileUtils.readFile(Qt.resolvedUrl("../assets/drinks.json"))
        return text ? JSON.parse(text) : []
    }

    // The supplies, used up by every cup.
    property real water: 1.0
    property real beans: 0.8
    property real milk: 0.6
    property int cups: 0

    function brewed(drink, strength, milk, size) {
        water = Math.max(0, water - size / 2000)
        beans = Math.max(0, beans - strength * 0.01)
        app.milk = Math.max(0, app.milk - milk / 1000)
        cups++
    }

    onInitTheme: {
        Theme.colors.tintColor = accentColor
        Theme.colors.backgroundColor = panelColor
        Theme.colors.textColor = "#f5ebe0"
        Theme.colors.secondaryTextColor = "#b08968"
        Theme.navigationBar.backgroundColor = "#120d0b"
        Theme.navigationBar.titleColor = "#f5ebe0"
        Theme.navigationBar.itemColor = accentColor
        Theme.navigationTabBar.backgroundColor = "#120d0b"
    }

    Navigation {
        NavigationItem {
            title: "Drinks"
            icon: IconType.coffee

            NavigationStack {
                DrinksPage {}
            }
        }

        NavigationItem {
            title: "Machine"
            icon: IconType.cog

            NavigationStack {
                MachinePage {}
            }
        }
    }
}
