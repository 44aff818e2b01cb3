import QtQuick 2.15
import QtTest 1.15
import Zento 3.0

Item {
    id: root
    width: 400
    height: 400

    DynamicTableModel {
        id: people
        columnAsHeader: 0

        DynamicTableModelColumn { display: "name" }
        DynamicTableModelColumn {
            display: function(modelIndex) { return people.getRow(modelIndex.row).age + " years" }
        }

        rows: [
            {name: "Ada", age: 36},
            {name: "Alan", age: 41},
            {name: "Grace", age: 85}
        ]
    }

    TableView {
        id: table
        width: 300
        height: 300
        model: people
        delegate: Text {
            objectName: "cell"
            text: display
            width: 100
            height: 20
        }
    }

    ListView {
        id: list
        x: 300
        width: 100
        height: 300
        model: people
        delegate: Text {
            text: display
            height: 20
        }
    }

    SignalSpy {
        id: rowCountSpy
        target: people
        signalName: "rowCountChanged"
    }

    TestCase {
        name: "DynamicTableModel"
        when: windowShown

        function cellTexts() {
            var texts = []
            var cells = table.contentItem.children
            for (var i = 0; i < cells.length; ++i) {
                if (cells[i].objectName === "cell" && cells[i].visible)
                    texts.push(cells[i].text)
            }
            return texts.sort()
        }

        // The table rebuilds its cells when it is next polished.
        function compareCells(expected) {
            tryVerify(function() { return JSON.stringify(cellTexts()) === JSON.stringify(expected) },
                      20000, "cells " + JSON.stringify(cellTexts()))
        }

        function listTexts() {
            var texts = []
            list.forceLayout()
            for (var i = 0; i < list.count; ++i)
                texts.push(list.itemAtIndex(i).text)
            return texts
        }

        function init() {
            people.rows = [
                {name: "Ada", age: 36},
                {name: "Alan", age: 41},
                {name: "Grace", age: 85}
            ]
            rowCountSpy.clear()
        }

        function test_declaredModel() {
            compare(people.rowCount, 3)
            compare(people.columnCount, 2)
            compare(people.columns.length, 2)
            compare(people.getRoleByColumn(0), "name")
            compare(people.getColumnByRole("name"), 0)
            compare(people.getColumnByRole("age"), -257)
            compare(people.headerData(1, Qt.Vertical), "Alan")
            compare(people.data(people.index(2, 1), "display"), "85 years")
        }

        function test_tableViewShowsEveryCell() {
            compare(table.rows, 3)
            compare(table.columns, 2)
            compareCells(["36 years", "41 years", "85 years", "Ada", "Alan", "Grace"])
        }

        function test_listViewShowsTheFirstColumn() {
            compare(list.count, 3)
            compare(listTexts(), ["Ada", "Alan", "Grace"])
        }

        function test_viewsFollowRowChanges() {
            people.appendRow({name: "Linus", age: 54})
            people.moveRow(3, 0)
            people.removeRow(2)
            people.setRow(1, {name: "Barbara", age: 78})
            compare(rowCountSpy.count, 2)
            compare(listTexts(), ["Linus", "Barbara", "Grace"])
            compare(table.rows, 3)
            compareCells(["54 years", "78 years", "85 years", "Barbara", "Grace", "Linus"])
        }

        function test_viewWritesThroughSetData() {
            verify(people.setData(people.index(0, 0), "display", "Augusta"))
            compare(people.getRow(0).name, "Augusta")
            compare(listTexts()[0], "Augusta")
        }

        function test_warnings() {
            ignoreWarning(new RegExp("insertRow\\(\\): \"rowIndex\" 9 is greater than rowCount\\(\\) of 3$"))
            people.insertRow(9, {name: "Nobody", age: 1})
            ignoreWarning(new RegExp("appendRow\\(\\): expected 2 columns, but only got 1$"))
            people.appendRow({name: "Nobody"})
            compare(people.rowCount, 3)
            compare(rowCountSpy.count, 0)
        }

        function test_backupAndRestore() {
            people.backupFile = "people-qml.json"
            var finished = 0
            people.backup(2, "name", true, false)
            verify(!people.backupInProgress)
            people.rows = [{name: "Temp", age: 1}]
            compare(listTexts(), ["Temp"])
            people.restore(false)
            compare(people.rowCount, 3)
            compare(listTexts(), ["Ada", "Alan", "Grace"])
        }
    }
}
