import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// Text fields, plain inputs, the text edit, form rows and the search bar, driven by real mouse
// and key events.
Item {
    id: root
    width: 400
    height: 600

    TestCase {
        id: testCase
        name: "TextInput"
        when: windowShown

        Component {
            id: fieldComponent
            AppTextField { x: 10; y: 10; width: 300 }
        }

        Component {
            id: inputComponent
            AppTextInput { x: 10; y: 10; width: 300 }
        }

        Component {
            id: editInFlickableComponent
            Flickable {
                id: flickable
                width: 300
                height: 100
                contentHeight: edit.contentHeight
                property alias edit: edit
                AppTextEdit {
                    id: edit
                    width: 300
                    flickable: flickable
                    cursorInView: true
                    cursorInViewBottomPadding: 5
                }
            }
        }

        Component {
            id: rowComponent
            TextFieldRow { width: 400; label: "Name"; placeHolder: "Your name" }
        }

        Component {
            id: searchComponent
            Item {
                width: 400
                height: 500
                property alias bar: bar
                property alias list: list
                SearchBar {
                    id: bar
                    target: list
                    pullEnabled: true
                }
                ListView {
                    id: list
                    width: parent.width
                    height: parent.height
                    model: 30
                    delegate: Rectangle { width: 400; height: 40; color: "white" }
                }
            }
        }

        SignalSpy { id: spy }

        function cleanup() {
            spy.clear()
            spy.target = null
            Theme.reset()
        }

        function typeText(text) {
            for (var i = 0; i < text.length; ++i)
                keyClick(text.charAt(i))
        }

        function cursorOf(input) {
            for (var i = 0; i < input.children.length; ++i) {
                if (input.children[i].hasOwnProperty("__restartBlinking"))
                    return input.children[i]
            }
            return null
        }

        function test_modes_data() {
            return [
                { tag: "default", mode: 0, placeholder: "", validator: false, clear: false,
                  echo: TextInput.Normal, eye: false },
                { tag: "username", mode: 1, placeholder: "Username", validator: false, clear: true,
                  echo: TextInput.Normal, eye: false },
                { tag: "email", mode: 2, placeholder: "Email", validator: true, clear: true,
                  echo: TextInput.Normal, eye: false },
                { tag: "url", mode: 3, placeholder: "Url", validator: true, clear: true,
                  echo: TextInput.Normal, eye: false },
                { tag: "password", mode: 4, placeholder: "Password", validator: false, clear: false,
                  echo: TextInput.Password, eye: true }
            ]
        }

        function test_modes(data) {
            var field = createTemporaryObject(fieldComponent, root, { inputMode: data.mode })
            compare(field.placeholderText, data.placeholder)
            compare(field.validator !== null, data.validator)
            compare(field.showClearButton, data.clear)
            compare(field.echoMode, data.echo)
            compare(field.passwordVisibleButton.visible, data.eye)
            compare(field.selectByMouse, true)
            field.forceActiveFocus()
            typeText("abc")
            compare(field.clearButton.visible, data.clear)
            compare(field.displayText, data.eye ? field.passwordCharacter.repeat(3) : "abc")
            compare(field.rightPadding, field.leftPadding
                    + (data.clear ? field.clearButton.width - Theme.dp(15) : 0)
                    + (data.eye ? field.passwordVisibleButton.width : 0))
            field.focus = false
            verify(!field.clearButton.visible)
        }

        // Typed text that cannot become an address is refused.
        function test_validation_data() {
            return [
                { tag: "email", mode: 2, typed: "john.doe@example.com", text: "john.doe@example.com", acceptable: true },
                { tag: "email unfinished", mode: 2, typed: "john@", text: "john@", acceptable: false },
                { tag: "email with blank", mode: 2, typed: "jo hn@x.org", text: "john@x.org", acceptable: true },
                { tag: "url", mode: 3, typed: "www.example.com/a?b=1", text: "www.example.com/a?b=1", acceptable: true },
                { tag: "url with blank", mode: 3, typed: "exa mple.org", text: "example.org", acceptable: true },
                { tag: "url with http", mode: 3, typed: "http://example.org/feed", text: "http://example.org/feed", acceptable: true },
                { tag: "url with https", mode: 3, typed: "https://example.org/feed", text: "https://example.org/feed", acceptable: true },
                { tag: "url, scheme only", mode: 3, typed: "https://", text: "https://", acceptable: false },
                { tag: "default", mode: 0, typed: "jo hn@", text: "jo hn@", acceptable: true }
            ]
        }

        function test_validation(data) {
            var field = createTemporaryObject(fieldComponent, root, { inputMode: data.mode })
            field.forceActiveFocus()
            typeText(data.typed)
            compare(field.text, data.text)
            compare(field.acceptableInput, data.acceptable)
        }

        // An address is acceptable with or without its scheme; text that is no address is not.
        function test_urlAcceptable_data() {
            var rows = []
            var add = function (text, acceptable) { rows.push({ tag: text, text: text, acceptable: acceptable }) }
            add("example.org", true)
            add("www.example.com/a?b=1", true)
            add("127.0.0.1:8080/feed", true)
            add("user@example.org", true)
            add("http://example.org/feed", true)
            add("https://example.org/feed", true)
            add("https://www.example.com/a?b=1&c=2#top", true)
            add("HTTP://EXAMPLE.ORG", true)
            add("http://127.0.0.1:41234/feed", true)
            add("ftp://files.example.org/x.zip", true)
            add("svn+ssh://example.org/repo", true)
            add("", false)
            add("hello", false)
            add("http://", false)
            add("https://example", false)
            add("https:/example.org", false)
            add("http//example.org", false)
            add("://example.org", false)
            add("1http://example.org", false)
            add("http://exa mple.org", false)
            add("http://http://example.org", false)
            return rows
        }

        function test_urlAcceptable(data) {
            var field = createTemporaryObject(fieldComponent, root, { inputMode: 3 })
            field.text = data.text
            compare(field.acceptableInput, data.acceptable)
        }

        // The clear button empties the field when pressed, before any release.
        function test_clearOnPress() {
            var field = createTemporaryObject(fieldComponent, root, { inputMode: 1 })
            field.forceActiveFocus()
            typeText("someone")
            verify(field.clearButton.visible)
            mousePress(field.clearButton)
            compare(field.text, "")
            verify(field.activeFocus)
            mouseRelease(field.clearButton)
            verify(!field.clearButton.visible)
        }

        function test_passwordEye() {
            var field = createTemporaryObject(fieldComponent, root, { inputMode: 4 })
            field.forceActiveFocus()
            typeText("secret")
            compare(field.echoMode, TextInput.Password)
            verify(!field.clearButton.visible)
            compare(field.passwordVisibleButton.icon, IconType.eye)
            mousePress(field.passwordVisibleButton)
            verify(field.passwordVisible)
            compare(field.echoMode, TextInput.Normal)
            compare(field.displayText, "secret")
            compare(field.passwordVisibleButton.icon, IconType.eyeslash)
            mouseRelease(field.passwordVisibleButton)
            mouseClick(field.passwordVisibleButton)
            verify(!field.passwordVisible)
            field.showPasswordVisibleButton = false
            verify(!field.passwordVisibleButton.visible)
        }

        function test_clickEnabled() {
            var field = createTemporaryObject(fieldComponent, root, { clickEnabled: true, text: "fixed" })
            spy.signalName = "clicked"
            spy.target = field
            verify(field.readOnly)
            mouseClick(field)
            compare(spy.count, 1)
            field.forceActiveFocus()
            typeText("x")
            compare(field.text, "fixed")
        }

        function test_clearsOnBeginEditing() {
            var field = createTemporaryObject(fieldComponent, root, { clearsOnBeginEditing: true, text: "old" })
            field.forceActiveFocus()
            compare(field.text, "")
        }

        function test_fieldLook_data() {
            return [
                { tag: "android", platform: "android", size: 18, factor: 2, background: "#00000000",
                  underline: true },
                { tag: "ios", platform: "ios", size: 14, factor: 2.5, background: "#ffffff", underline: false },
                { tag: "linux", platform: "linux", size: 14, factor: 2.5, background: "#e8e8e8",
                  underline: false }
            ]
        }

        function test_fieldLook(data) {
            Theme.platform = data.platform
            var field = createTemporaryObject(fieldComponent, root)
            compare(field.font.pixelSize, Theme.sp(data.size))
            compare(field.height, Theme.sp(data.size) * data.factor)
            compare(String(field.backgroundColor), data.background)
            var underline = findChild(field, "underline")
            compare(underline.visible, data.underline)
            if (!data.underline)
                return
            compare(underline.height, Math.max(1, Theme.dp(1)))
            compare(underline.color, field.placeholderColor)
            field.forceActiveFocus()
            compare(underline.height, Math.max(1, Theme.dp(2)))
            compare(underline.color, field.cursorColor)
        }

        function test_inputPlaceholder_data() {
            return [
                { tag: "android", platform: "android", fontSize: 18, factor: 2 },
                { tag: "ios", platform: "ios", fontSize: 17, factor: 2.5 }
            ]
        }

        function test_inputPlaceholder(data) {
            Theme.platform = data.platform
            var input = createTemporaryObject(inputComponent, root, { placeholderText: "Type here" })
            compare(input.hintText, "Type here")
            compare(input.font.pixelSize, Theme.sp(data.fontSize))
            compare(input.height, Theme.sp(data.fontSize) * data.factor)
            var hint = input.placeholderTextItem
            verify(hint.visible)
            compare(hint.font.pixelSize, input.font.pixelSize)
            compare(hint.color, Theme.placeholderTextColor)
            input.forceActiveFocus()
            verify(hint.visible)
            keyClick("a")
            verify(!hint.visible)
            keyClick(Qt.Key_Backspace)
            verify(hint.visible)
            input.placeholderText = ""
            verify(!hint.visible)
        }

        function test_cursor() {
            Theme.platform = "ios"
            var input = createTemporaryObject(inputComponent, root, { text: "hello" })
            // The input makes its cursor when it first gets the focus.
            input.forceActiveFocus()
            var cursor = cursorOf(input)
            verify(cursor)
            verify(cursor.visible)
            compare(cursor.width, Theme.dp(2))
            compare(cursor.color, Theme.inputCursorColor)
            // It blinks: half the platform's flash time per phase.
            tryCompare(cursor, "__shown", false, Qt.styleHints.cursorFlashTime * 20)
            keyClick(Qt.Key_Left)
            verify(cursor.__shown)
            compare(cursor.opacity, 1)
            input.selectAll()
            verify(!cursor.visible)
            input.deselect()
            verify(cursor.visible)
            input.focus = false
            verify(!cursor.visible)
        }

        function test_textEditKeepsCursorInView() {
            var flickable = createTemporaryObject(editInFlickableComponent, root)
            var edit = flickable.edit
            edit.forceActiveFocus()
            for (var line = 0; line < 8; ++line) {
                typeText("line")
                keyClick(Qt.Key_Return)
            }
            verify(flickable.contentY > 0)
            var bottom = edit.cursorRectangle.y + edit.cursorRectangle.height + 5
            fuzzyCompare(flickable.contentY, bottom - flickable.height, 0.5)
            // Back at the top, the view follows the cursor up.
            keyClick(Qt.Key_Home, Qt.ControlModifier)
            compare(flickable.contentY, 0)
            verify(edit.placeholderTextItem.text === "")
        }

        function test_textEditWithoutFlickable() {
            ignoreWarning("Property cursorInView set with no flickable defined in AppTextEdit. "
                          + "Set the flickable property of the AppTextEdit, to keep the cursor in view!")
            var edit = Qt.createQmlObject("import Zento 3.0; AppTextEdit { cursorInView: true }", root)
            verify(edit)
            compare(edit.verticalAlignment, TextEdit.AlignTop)
            compare(edit.height, Theme.sp(17) * 2.5)
            edit.destroy()
        }

        function test_textFieldRow() {
            var row = createTemporaryObject(rowComponent, root)
            compare(row.textFieldItem.placeholderText, "Your name")
            verify(row.textItem.width >= 0.2 * row.width)
            compare(row.textItem.x, 2 * Theme.dp(Theme.contentPadding))
            compare(row.height, Math.max(Theme.dp(row.style.minimumHeight), row.textFieldItem.height))
            var divider = findChild(row, "divider")
            compare(divider.color, Theme.listItem.dividerColor)
            row.textFieldItem.forceActiveFocus()
            typeText("Ann")
            compare(row.value, "Ann")
            spy.signalName = "clicked"
            spy.target = row
            row.clickEnabled = true
            mouseClick(row.textFieldItem)
            compare(spy.count, 1)
        }

        function test_searchBarTapAndAccept() {
            var holder = createTemporaryObject(searchComponent, root)
            var bar = holder.bar
            var field = findChild(bar, "field")
            holder.list.visible = false
            compare(bar.height, field.height + Theme.dp(Theme.navigationBar.defaultBarItemPadding))
            compare(field.placeholderText, "Search")
            mouseClick(bar, 3, 3)
            verify(field.activeFocus)
            compare(bar.iconColor, Theme.tintColor)
            typeText("cats")
            compare(bar.text, "cats")
            spy.signalName = "accepted"
            spy.target = bar
            keyClick(Qt.Key_Return)
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], "cats")
            verify(!field.activeFocus)
            mouseClick(bar, 3, 3)
            verify(field.activeFocus)
            mouseClick(bar, 3, 3)
            verify(!field.activeFocus)
        }

        // A placeholder or icon longer than a bar shows is refused with a warning.
        function test_searchBarRefusesHugeTexts_data() {
            return [
                { tag: "placeholder", name: "placeHolderText", limit: 1000, kept: "Search" },
                { tag: "icon", name: "icon", limit: 100, kept: IconType.search },
            ]
        }

        function test_searchBarRefusesHugeTexts(data) {
            var bar = createTemporaryObject(searchComponent, root).bar
            var field = findChild(bar, "field")
            var fits = new Array(data.limit + 1).join("y")
            bar[data.name] = fits
            compare(bar[data.name], fits)
            bar[data.name] = data.kept
            var huge = new Array(1024 * 1024 + 1).join("x")
            ignoreWarning("SearchBar: " + data.name + " of 1048576 characters refused (at most "
                          + data.limit + "); it stays \"" + data.kept + "\"")
            bar[data.name] = huge
            compare(bar[data.name], data.kept)
            compare(field.placeholderText, "Search")
        }

        function test_searchBarIosStandard() {
            Theme.platform = "ios"
            var bar = createTemporaryObject(searchComponent, root).bar
            var field = findChild(bar, "field")
            compare(field.placeholderText, "")
            compare(String(bar.inputBackgroundColor), "#e2e3e5")
            verify(findChild(bar, "iosOverlay").visible)
            bar.iosAlternateStyle = true
            compare(field.placeholderText, "Search")
            compare(String(bar.barBackgroundColor), "#c9c9ce")
            verify(!findChild(bar, "iosOverlay").visible)
        }

        // Pulled down past its height at the top of the list, the bar stays; a drag up hides it.
        function test_searchBarPull() {
            var holder = createTemporaryObject(searchComponent, root)
            var bar = holder.bar
            var list = holder.list
            compare(list.y, 0)
            var x = 200
            var y = 100
            mousePress(list, x, y)
            for (var step = 0; step < 20; ++step) {
                y += 15
                mouseMove(list, x, y, 10, Qt.LeftButton)
            }
            compare(list.y, bar.height)
            verify(bar.visible)
            mouseRelease(list, x, y, Qt.LeftButton, Qt.NoModifier, 10)
            tryCompare(list, "atYBeginning", true)
            compare(list.y, bar.height)
            verify(bar.visible)
            // Once the list rests, a drag up scrolls it and slides the bar away.
            tryCompare(list, "moving", false)
            y = 300
            mousePress(list, x, y)
            for (step = 0; step < 10; ++step) {
                y -= 15
                mouseMove(list, x, y, 10, Qt.LeftButton)
            }
            mouseRelease(list, x, y, Qt.LeftButton, Qt.NoModifier, 10)
            tryCompare(list, "y", 0)
            tryCompare(bar, "visible", false)
        }

        function test_searchBarShortPull() {
            var holder = createTemporaryObject(searchComponent, root)
            var bar = holder.bar
            var list = holder.list
            var x = 200
            var y = 100
            mousePress(list, x, y)
            for (var step = 0; step < 4; ++step) {
                y += 15
                mouseMove(list, x, y, 10, Qt.LeftButton)
            }
            verify(list.y > 0)
            verify(list.y < bar.height)
            mouseRelease(list, x, y, Qt.LeftButton, Qt.NoModifier, 10)
            tryCompare(list, "y", 0)
            tryCompare(bar, "visible", false)
        }
    }
}
