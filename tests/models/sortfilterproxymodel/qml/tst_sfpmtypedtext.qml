import QtQuick 2.15
import QtTest 1.2
import Zento 3.0

// Filters, sorters and roles whose scripts read what the user types into a field: each key
// typed evaluates them again, also when the script throws for a row without values (its first
// evaluation, made to learn what it reads, has none).
TestCase {
    id: testCase
    name: "SortFilterProxyModelTypedText"
    width: 200
    height: 200
    when: windowShown

    // Read by no script.
    property string unrelated

    function matches(name, text) {
        return name.toLowerCase().indexOf(text.toLowerCase()) >= 0
    }

    ListModel { id: words }

    TextInput { id: field; width: 100; height: 20 }

    Component {
        id: inlineFilter
        SortFilterProxyModel {
            sourceModel: words
            filters: ExpressionFilter {
                enabled: field.text !== ""
                expression: model.name.toLowerCase().indexOf(field.text.toLowerCase()) >= 0
            }
        }
    }
    Component {
        id: functionFilter
        SortFilterProxyModel {
            sourceModel: words
            filters: ExpressionFilter {
                enabled: field.text !== ""
                expression: testCase.matches(model.name, field.text)
            }
        }
    }
    // The rows that hold the text go last.
    Component {
        id: inlineSorter
        SortFilterProxyModel {
            sourceModel: words
            sorters: ExpressionSorter {
                expression: modelLeft.name.toLowerCase().indexOf(field.text.toLowerCase()) < 0
                            && modelRight.name.toLowerCase().indexOf(field.text.toLowerCase()) >= 0
            }
        }
    }
    Component {
        id: functionSorter
        SortFilterProxyModel {
            sourceModel: words
            sorters: ExpressionSorter {
                expression: !testCase.matches(modelLeft.name, field.text)
                            && testCase.matches(modelRight.name, field.text)
            }
        }
    }
    Component {
        id: inlineRole
        SortFilterProxyModel {
            sourceModel: words
            proxyRoles: ExpressionRole {
                name: "found"
                expression: model.name.toLowerCase().indexOf(field.text.toLowerCase()) >= 0
            }
        }
    }
    Component {
        id: functionRole
        SortFilterProxyModel {
            sourceModel: words
            proxyRoles: ExpressionRole {
                name: "found"
                expression: testCase.matches(model.name, field.text)
            }
        }
    }

    // What a view shows of the rows: it reads a row again only when the model says that it
    // changed.
    Component {
        id: viewComponent
        Instantiator {
            property string role
            delegate: QtObject { property var value: model[role] }
            function values() {
                var values = []
                for (var i = 0; i < count; ++i)
                    values.push(objectAt(i).value)
                return values
            }
        }
    }

    SignalSpy { id: filterFinished; signalName: "filterFinished" }
    SignalSpy { id: sortFinished; signalName: "sortFinished" }
    SignalSpy { id: dataChanged; signalName: "dataChanged" }

    function fill() {
        words.clear()
        var names = ["Weekly", "Monthly", "Login"]
        for (var i = 0; i < names.length; ++i)
            words.append({ name: names[i] })
    }

    function init() {
        field.text = ""
        testCase.unrelated = ""
        fill()
    }

    // Typed step by step: w, we, web, cleared, l, lo.
    readonly property var steps: ["w", "e", "b", "", "l", "o"]

    function test_typedText_data() {
        var filtered = [["Weekly"], ["Weekly"], [], ["Weekly", "Monthly", "Login"],
                        ["Weekly", "Monthly", "Login"], ["Login"]]
        var sorted = [["Monthly", "Login", "Weekly"], ["Monthly", "Login", "Weekly"],
                      ["Weekly", "Monthly", "Login"], ["Weekly", "Monthly", "Login"],
                      ["Weekly", "Monthly", "Login"], ["Weekly", "Monthly", "Login"]]
        var found = [[true, false, false], [true, false, false], [false, false, false],
                     [true, true, true], [true, true, true], [false, false, true]]
        return [
            { tag: "filter", proxy: inlineFilter, role: "name", expected: filtered },
            { tag: "filter through a function", proxy: functionFilter, role: "name",
              expected: filtered },
            // No rows when the model completes: the rows that come later are tracked.
            { tag: "filter, rows added later", proxy: inlineFilter, role: "name",
              expected: filtered, rowsLater: true },
            { tag: "sorter", proxy: inlineSorter, role: "name", expected: sorted },
            { tag: "sorter through a function", proxy: functionSorter, role: "name",
              expected: sorted },
            { tag: "role", proxy: inlineRole, role: "found", expected: found },
            { tag: "role through a function", proxy: functionRole, role: "found",
              expected: found },
        ]
    }

    function test_typedText(data) {
        if (data.rowsLater)
            words.clear()
        var proxy = createTemporaryObject(data.proxy, testCase)
        verify(proxy)
        if (data.rowsLater)
            fill()
        var view = createTemporaryObject(viewComponent, testCase, { role: data.role, model: proxy })
        compare(view.count, 3)
        field.forceActiveFocus()
        verify(field.activeFocus)
        for (var i = 0; i < steps.length; ++i) {
            if (steps[i] === "") {
                while (field.text.length > 0)
                    keyClick(Qt.Key_Backspace)
            } else {
                keyClick(steps[i])
            }
            compare(view.values(), data.expected[i],
                    "after typing to \"" + field.text + "\"")
        }
        compare(field.text, "lo")

        // A property that the script does not read changes nothing.
        filterFinished.target = proxy
        sortFinished.target = proxy
        dataChanged.target = proxy
        filterFinished.clear()
        sortFinished.clear()
        dataChanged.clear()
        testCase.unrelated = "x"
        wait(0)
        compare(filterFinished.count, 0)
        compare(sortFinished.count, 0)
        compare(dataChanged.count, 0)
        compare(view.values(), data.expected[steps.length - 1])
    }
}
