import QtQuick 2.12
import Zento 3.0

// One page holding every control of the application components, in the Android look, where
// the floating action button shows too.
App {
    id: app

    storeWindowGeometry: false

    onInitTheme: Theme.platform = "android"

    Column {
        width: parent.width
        spacing: dp(4)

        AppTabBar {
            objectName: "tabBar"
            AppTabButton { text: "One" }
            AppTabButton { text: "Two" }
        }

        Row {
            spacing: dp(8)
            AppButton { objectName: "button"; text: "Send" }
            AppButton { text: "Flat"; flat: true }
            IconButton { icon: IconType.heart }
            AppActivityIndicator {}
        }

        Row {
            spacing: dp(8)
            AppCheckBox { objectName: "checkBox"; checked: true }
            AppRadio { text: "Radio"; checked: true }
            AppSwitch { objectName: "switch"; checked: true; anchors.verticalCenter: parent.verticalCenter }
        }

        AppSlider { objectName: "slider"; width: parent.width; value: 0.5 }
        AppRangeSlider { width: parent.width; first.value: 0.2; second.value: 0.8 }
        AppTextField { width: parent.width; inputMode: inputModeEmail; text: "someone@example.com" }
        AppTextInput { width: parent.width; placeholderText: "Plain input" }
        AppTextEdit { width: parent.width; placeholderText: "Several lines" }
        TextFieldRow { label: "Name"; placeHolder: "Your name" }
        SearchBar {}

        Rectangle {
            width: parent.width
            height: card.height + dp(24)
            color: "#d0d0d0"

            AppCard {
                id: card
                objectName: "card"
                x: dp(12)
                y: dp(12)
                width: parent.width - dp(24)
                content: AppText { width: parent ? parent.width : 0; height: dp(60); text: "A card" }
            }
        }

        Row {
            spacing: dp(8)
            RoundedImage {
                objectName: "roundedImage"
                width: dp(48)
                height: dp(48)
                radius: dp(16)
                fillMode: Image.Stretch
                source: Qt.resolvedUrl("../orvixappscontrols/data/green.png")
            }
            AppImage {
                width: dp(48)
                height: dp(48)
                defaultSource: Qt.resolvedUrl("../orvixappscontrols/data/green.png")
            }
            Icon { objectName: "icon"; icon: IconType.square; color: "#ff0000"; size: dp(48) }
            AppText { text: "Text" }
        }

        PageControl { objectName: "pageControl"; pages: 3; currentPage: 1 }
    }

    FloatingActionButton { objectName: "fab" }
}
