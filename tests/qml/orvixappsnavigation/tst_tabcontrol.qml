import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// A tab control whose navigation items the program adds, removes or reorders while it runs
// shows them as a control loaded with those items would: the same tabs in the bar, the same
// current tab and its content in the same place. A tab the user clicked stays current.
Item {
    id: root
    width: 600
    height: 500

    TestCase {
        id: testCase
        name: "TabControl"
        when: windowShown

        Component {
            id: itemComponent
            NavigationItem {
                Rectangle { objectName: "content"; anchors.fill: parent }
            }
        }

        Component {
            id: contentComponent
            Rectangle { objectName: "content" }
        }

        function init() {
            Theme.platform = "ios"
        }

        function cleanup() {
            Theme.reset()
        }

        // A control declaring one tab per title, as a loaded file would.
        function createControl(titles, currentIndex) {
            var text = "import QtQuick 2.12; import Zento 3.0\n"
                    + "TabControl { width: 600; height: 500; currentIndex: " + currentIndex + "\n"
            for (var i = 0; i < titles.length; i++) {
                text += "    NavigationItem { title: \"" + titles[i] + "\"\n"
                        + "        Rectangle { objectName: \"content\"; anchors.fill: parent } }\n"
            }
            var control = Qt.createQmlObject(text + "}\n", root)
            tryVerify(function () { return control.currentTab === control.getTab(currentIndex) })
            return control
        }

        function tabButtons(control) {
            var buttons = []
            var pending = [control.tabBar]
            while (pending.length > 0) {
                var item = pending.pop()
                if (item.objectName === "_TabButton")
                    buttons.push(item)
                for (var i = 0; i < item.children.length; i++)
                    pending.push(item.children[i])
            }
            buttons.sort(function (a, b) { return a.x - b.x })
            return buttons
        }

        function clickTab(control, title) {
            var buttons = tabButtons(control)
            for (var i = 0; i < buttons.length; i++) {
                if (buttons[i].tab.title === title) {
                    mouseClick(buttons[i])
                    return
                }
            }
            fail("no tab " + title)
        }

        // The bar's tabs with their places in the window, and the shown content with its.
        function shown(control) {
            var bar = tabButtons(control).map(function (button) {
                var place = button.mapToItem(null, 0, 0)
                return button.tab.title + (button.selected ? "*" : "") + "@" + place.x + ","
                        + place.y + " " + button.width + "x" + button.height
            })
            var visible = []
            for (var i = 0; i < control.count; i++) {
                var tab = control.getTab(i)
                if (tab.visible && tab.item) {
                    var corner = tab.item.mapToItem(null, 0, 0)
                    visible.push(tab.title + " " + tab.item.objectName + "@" + corner.x + "," + corner.y
                                 + " " + tab.item.width + "x" + tab.item.height)
                }
            }
            return "count " + control.count + ", current " + control.currentIndex + " "
                    + (control.currentTab ? control.currentTab.title : "none") + ", bar ["
                    + bar.join("; ") + "], shown [" + visible.join("; ") + "]"
        }

        function tabOf(control, title) {
            for (var i = 0; i < control.count; i++) {
                if (control.getTab(i).title === title)
                    return control.getTab(i)
            }
            return null
        }

        function test_childrenAtRunTime_data() {
            return [
                { tag: "added at the end", change: "append", declared: 0, pick: "",
                  titles: ["Inbox", "Archive", "New"] },
                { tag: "added at the end, a tab clicked", change: "append", declared: 0, pick: "Archive",
                  titles: ["Inbox", "Archive", "New"] },
                { tag: "added before the current tab", change: "insert", declared: 1, pick: "",
                  titles: ["Inbox", "New", "Archive"] },
                { tag: "added before the clicked tab", change: "insert", declared: 0, pick: "Archive",
                  titles: ["Inbox", "New", "Archive"] },
                { tag: "added first", change: "prepend", declared: 0, pick: "",
                  titles: ["New", "Inbox", "Archive"] },
                { tag: "added first, the first tab clicked", change: "prepend", declared: 0, pick: "Inbox",
                  titles: ["New", "Inbox", "Archive"] },
                { tag: "removed", change: "remove", declared: 0, pick: "",
                  titles: ["Archive"] },
                { tag: "removed before the clicked tab", change: "remove", declared: 0, pick: "Archive",
                  titles: ["Archive"] },
                { tag: "clicked tab removed", change: "removeLast", declared: 0, pick: "Archive",
                  titles: ["Inbox"] },
                { tag: "reordered", change: "reorder", declared: 0, pick: "",
                  titles: ["Archive", "Inbox"] },
                { tag: "reordered, a tab clicked", change: "reorder", declared: 0, pick: "Archive",
                  titles: ["Archive", "Inbox"] },
            ]
        }

        function test_childrenAtRunTime(data) {
            var control = createControl(["Inbox", "Archive"], data.declared)
            if (data.pick)
                clickTab(control, data.pick)
            var item
            switch (data.change) {
            case "append":
                item = itemComponent.createObject(control, { title: "New" })
                break
            case "insert":
                // The item after the new one goes to the end again.
                item = itemComponent.createObject(control, { title: "New" })
                tabOf(control, "Archive").parent = control
                break
            case "prepend":
                item = itemComponent.createObject(control, { title: "New" })
                tabOf(control, "Inbox").parent = control
                tabOf(control, "Archive").parent = control
                break
            case "remove":
                tabOf(control, "Inbox").destroy()
                break
            case "removeLast":
                tabOf(control, "Archive").destroy()
                break
            case "reorder":
                tabOf(control, "Inbox").parent = control
                break
            }
            tryCompare(control, "count", data.titles.length)

            var fresh = createControl(data.titles, data.declared)
            if (data.pick && data.titles.indexOf(data.pick) >= 0)
                clickTab(fresh, data.pick)
            tryVerify(function () { return fresh.currentTab && fresh.currentTab.item })
            var expected = shown(fresh)
            fresh.visible = false
            fresh.destroy()
            tryVerify(function () { return control.currentTab && control.currentTab.item })
            compare(shown(control), expected)

            // Every tab is reachable by a click.
            for (var i = 0; i < data.titles.length; i++) {
                clickTab(control, data.titles[i])
                compare(control.currentTab.title, data.titles[i])
                verify(control.currentTab.visible)
            }
            control.destroy()
        }

        // A tab given to the control before the current one does not show in passing: its
        // content loads when the tab is shown, as in a control loaded with it.
        function test_noTabShownInPassing_data() {
            return [
                { tag: "item added before the clicked tab", change: "insert", pick: "Archive" },
                { tag: "item added first, the first tab clicked", change: "prepend", pick: "Inbox" },
                { tag: "tab inserted first", change: "insertTab", pick: "" },
            ]
        }

        function test_noTabShownInPassing(data) {
            var control = createControl(["Inbox", "Archive"], 0)
            if (data.pick)
                clickTab(control, data.pick)
            var current = control.currentTab.title
            switch (data.change) {
            case "insert":
                itemComponent.createObject(control, { title: "New" })
                tabOf(control, "Archive").parent = control
                break
            case "prepend":
                itemComponent.createObject(control, { title: "New" })
                tabOf(control, "Inbox").parent = control
                tabOf(control, "Archive").parent = control
                break
            case "insertTab":
                control.insertTab(0, "New", contentComponent)
                break
            }
            tryCompare(control, "count", 3)
            wait(0)
            compare(control.currentTab.title, current)
            var added = tabOf(control, "New")
            verify(!added.visible)
            verify(!added.item, "the content of a tab that never showed is not loaded")
            clickTab(control, "New")
            verify(added.item)
            control.destroy()
        }

        // The tabs that the control's own functions placed keep their places when the program
        // adds an item.
        function test_functionsAndChildren() {
            var control = createControl(["Inbox", "Archive"], 0)
            control.insertTab(0, "First", null)
            compare(control.currentTab.title, "Inbox")
            itemComponent.createObject(control, { title: "Last" })
            tryCompare(control, "count", 4)
            compare([0, 1, 2, 3].map(function (i) { return control.getTab(i).title }),
                    ["First", "Inbox", "Archive", "Last"])
            compare(control.currentTab.title, "Inbox")
            control.removeTab(3)
            compare(control.count, 3)
            wait(0)
            compare(control.count, 3)
            control.destroy()
        }
    }
}
