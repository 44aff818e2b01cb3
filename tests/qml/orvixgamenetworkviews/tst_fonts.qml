import QtQuick 2.12
import QtTest 1.2
import Orvix 2.0

// The fonts the game network and social views ship: the title in Dosis, the body in Lato
// Light (family "Lato").
Item {
    id: stage
    width: 480
    height: 720

ViewsTestCase {
    id: testCase
    name: "GameNetworkViewFonts"

    Component {
        id: viewComponent
        OrvixGameNetworkView {
            width: stage.width
            height: stage.height
        }
    }

    Component {
        id: socialComponent
        SocialView {
            width: stage.width
            height: stage.height
        }
    }

    function test_gameNetworkView() {
        var made = viewedNetwork({}, viewComponent)
        var title = findOne(made[1], "title")
        var subtitle = findOne(made[1], "subtitle")
        tryCompare(title.font, "family", "Dosis", 20000)
        tryCompare(subtitle.font, "family", "Lato", 20000)
        verifyInWindow(title)
        verifyInWindow(subtitle)
        compare(title.text, "Highscores")
    }

    function test_socialView() {
        var network = makeNetwork()
        var view = createTemporaryObject(socialComponent, stage, {gameNetworkItem: network})
        verify(view)
        tryCompare(view, "headerFontName", "Dosis", 20000)
        tryCompare(view, "bodyFontName", "Lato", 20000)
    }
}
}
