import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// The simple and styled buttons and the game-styled controls, checked by their pixels.
Item {
    id: root
    width: 400
    height: 300

    // The game's settings, found through this name by the game-styled controls.
    property QtObject settings: QtObject {
        property QtObject style: GameStyle {
            id: gameStyle
        }
    }

    SimpleButton {
        id: simpleButton
        x: 10
        y: 10
    }

    StyledButton {
        id: styledButton
        x: 10
        y: 60
        width: 80
        height: 40
    }

    GameButton {
        id: gameButton
        x: 10
        y: 120
        width: 100
    }

    GameSwitch {
        id: gameSwitch
        x: 150
        y: 120
    }

    GameSlider {
        id: gameSlider
        x: 10
        y: 180
        width: 200
    }

    GameTextField {
        id: gameTextField
        x: 10
        y: 240
    }

    Settings {
        id: gameSettings
    }

    TestCase {
        name: "Buttons"
        when: windowShown

        function pixelAt(item, x, y) {
            var image = grabImage(root)
            var p = item.mapToItem(root, x, y)
            var pixel = image.pixel(Math.floor(p.x), Math.floor(p.y))
            verify(pixel !== undefined, "no pixel at " + p + " of " + image.width + "x" + image.height)
            return pixel
        }

        function sameColour(actual, expected, message) {
            var e = Qt.lighter(expected, 1) // a colour value from a name or a colour
            verify(Math.abs(actual.r - e.r) < 0.02 && Math.abs(actual.g - e.g) < 0.02
                   && Math.abs(actual.b - e.b) < 0.02,
                   (message || "") + ": " + actual + " instead of " + e)
        }

        function test_simpleButtonLooks() {
            verify(simpleButton.width >= 25)
            verify(simpleButton.height >= 25)
            mouseMove(root, 390, 290)
            sameColour(pixelAt(simpleButton, 3, 3), "darkblue", "at rest")
            mouseMove(simpleButton, simpleButton.width / 2, simpleButton.height / 2)
            sameColour(pixelAt(simpleButton, 3, 3), Qt.lighter("darkblue", 1.2), "hovered")
            mousePress(simpleButton, simpleButton.width / 2, simpleButton.height / 2)
            sameColour(pixelAt(simpleButton, 3, 3), Qt.darker("darkblue", 1.2), "pressed")
            mouseRelease(simpleButton, simpleButton.width / 2, simpleButton.height / 2)
            mouseMove(root, 390, 290)
        }

        function test_styledButtonGradient() {
            compare(styledButton.radius, 4)
            compare(styledButton.borderWidth, 1)
            styledButton.flatStyle = true
            compare(styledButton.radius, 2)
            compare(styledButton.borderWidth, 0)
            compare(styledButton.gradientTopColorLighterFactor, 1)
            mouseMove(root, 390, 290)
            sameColour(pixelAt(styledButton, 40, 4), "#ccc", "flat top")
            sameColour(pixelAt(styledButton, 40, 36), "#ccc", "flat bottom")
            styledButton.flatStyle = false
            sameColour(pixelAt(styledButton, 40, 3), Qt.lighter("#ccc", 1.15), "top")
            sameColour(pixelAt(styledButton, 40, 37), "#ccc", "bottom")
        }

        function test_clicked() {
            var clicks = 0
            var onClicked = function () { ++clicks }
            simpleButton.clicked.connect(onClicked)
            mouseClick(simpleButton)
            simpleButton.clicked.disconnect(onClicked)
            compare(clicks, 1)
        }

        function test_gameStyleDefaults() {
            compare(gameStyle.windowBackgroundColor, "#212126")
            compare(gameStyle.elementHighlightColor, Qt.lighter("#468bb7", 1.2))
            compare(gameStyle.elementNormalColor, Qt.darker("#468bb7", 1.4))
            compare(gameStyle.buttonTextPixelSize, 12)
            compare(gameStyle.textFieldTextPixelSize, 14)
        }

        function test_settingsOfferTheGameStyle() {
            verify(gameSettings.style !== null)
            compare(gameSettings.style.windowBackgroundColor, "#212126")
            verify(gameSettings.orvixStyle === gameSettings.style)
        }

        function test_gameButtonUsesTheSettingsStyle() {
            compare(gameButton.height, 30)
            sameColour(pixelAt(gameButton, gameButton.width / 2, 8), "#413d3c", "face")
            sameColour(pixelAt(gameButton, gameButton.width / 2, 1),
                       gameStyle.elementNormalColor, "inner border")
        }

        function test_gameSwitch() {
            compare(gameSwitch.width, 76)
            compare(gameSwitch.height, 25)
            gameSwitch.checked = true
            tryVerify(function () {
                var c = pixelAt(gameSwitch, 6, 12)
                var e = gameStyle.elementHighlightColor
                return Math.abs(c.r - e.r) < 0.02 && Math.abs(c.b - e.b) < 0.02
            }, 20000, "the checked groove is in the highlight colour")
        }

        function test_gameSliderAndTextField() {
            compare(gameSlider.height, 30)
            verify(gameTextField.height >= 25)
            sameColour(pixelAt(gameTextField, 4, gameTextField.height / 2), "#413d3c",
                       "text field face")
        }
    }
}
