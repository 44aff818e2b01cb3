import QtQuick 2.12
import OrvixApps 1.0

// A column of the letters A to Z beside a list; moving the finger over it jumps to the first
// row whose section begins with the letter under it.
Item {
    id: sectionSelect

    property var sectionModel: ({})
    property var target: null
    property string sectionProperty: target && target.section ? target.section.property : ""
    property real bottomMargin: 0
    property bool caseSensitive: false
    property bool ignoreDiacritics: true
    property bool autoUpdate: true

    signal selected(string character, int itemIndex)

    readonly property string __letters: "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    readonly property real __cellHeight: Math.floor((height - bottomMargin) / 26)
    property string __lastLetter

    function update() {
        var index = {}
        var model = target ? target.model : null
        if (!target || !model || !sectionProperty) {
            sectionModel = index
            return
        }
        var rows = __rows(model)
        for (var i = 0; i < rows.length; i++) {
            var key = __key(__sectionValue(rows[i]))
            if (key !== "" && index[key] === undefined)
                index[key] = i
        }
        sectionModel = index
    }

    // The model's rows in list order, whatever kind of model it is.
    function __rows(model) {
        var rows = []
        if (model.customSortOrder !== undefined && model.customSortOrder.length > 0
                && model.sourceModel) {
            for (var p = 0; p < model.count; p++)
                rows.push(__rowAt(model.sourceModel, model.mapToSource(p)))
            return rows
        }
        var length = __length(model)
        for (var i = 0; i < length; i++)
            rows.push(__rowAt(model, i))
        return rows
    }

    function __length(model) {
        if (model.keyField !== undefined && model.source)
            return model.source.length
        if (model.rows && model.rows.length !== undefined)
            return model.rows.length
        if (typeof model === "object" && model.length !== undefined)
            return model.length
        return model.count !== undefined && typeof model.get === "function" ? model.count : 0
    }

    function __rowAt(model, i) {
        if (!model)
            return null
        if (model.keyField !== undefined && model.source)
            return model.source[i]
        if (model.rows && model.rows.length !== undefined)
            return model.rows[i]
        if (typeof model === "object" && model.length !== undefined)
            return model[i]
        return typeof model.get === "function" ? model.get(i) : null
    }

    function __sectionValue(row) {
        if (row === null || row === undefined || typeof row !== "object")
            return ""
        if (row[sectionProperty] !== undefined && row[sectionProperty] !== null)
            return String(row[sectionProperty])
        if (row.modelData && row.modelData[sectionProperty] !== undefined)
            return String(row.modelData[sectionProperty])
        return ""
    }

    // The first character, without its accents when ignoreDiacritics, upper-cased unless
    // caseSensitive.
    function __key(value) {
        if (value === "")
            return ""
        var first = value.charAt(0)
        if (ignoreDiacritics)
            first = first.normalize("NFD").replace(/[\u0300-\u036f]/g, "")
        if (!caseSensitive)
            first = first.toUpperCase()
        return first
    }

    function __pick(y) {
        if (__cellHeight <= 0)
            return
        var n = Math.floor(y / __cellHeight)
        if (n < 0 || n >= 26)
            return
        var letter = __letters.charAt(n)
        if (letter === __lastLetter)
            return
        __lastLetter = letter
        var row = sectionModel[letter]
        if (row === undefined)
            return
        if (target && typeof target.positionViewAtIndex === "function")
            target.positionViewAtIndex(row, ListView.Beginning)
        selected(letter, row)
    }

    function __scheduleUpdate() {
        if (autoUpdate)
            Qt.callLater(update)
    }

    onTargetChanged: __scheduleUpdate()
    onSectionPropertyChanged: __scheduleUpdate()
    Component.onCompleted: update()

    Connections {
        target: sectionSelect.target
        ignoreUnknownSignals: true
        function onModelChanged() { sectionSelect.__scheduleUpdate() }
    }

    width: Theme.dp(25)
    height: parent ? parent.height : 0
    anchors.right: parent ? parent.right : undefined

    Rectangle {
        anchors.fill: parent
        color: Theme.secondaryBackgroundColor
    }

    Rectangle {
        width: 1
        height: parent.height
        color: Theme.dividerColor
    }

    Column {
        Repeater {
            model: 26
            AppText {
                readonly property string letter: sectionSelect.__letters.charAt(index)
                width: sectionSelect.width
                height: sectionSelect.__cellHeight
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: letter
                font.pixelSize: Theme.sp(12)
                color: Theme.secondaryTextColor
                opacity: sectionSelect.sectionModel[letter] !== undefined ? 1 : 0.25
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        preventStealing: true
        onPressed: {
            sectionSelect.__lastLetter = ""
            sectionSelect.__pick(mouse.y)
        }
        onPositionChanged: sectionSelect.__pick(mouse.y)
    }
}
