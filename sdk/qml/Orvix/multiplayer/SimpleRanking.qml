import QtQuick 2.12

// The default ranking strategy: a few named levels, each with its ranking.
QtObject {
    property var levels: ({"easy": 800, "medium": 1000, "hard": 1200})
    property string level: "easy"
    property bool userChangeable: true

    function levelKeys() {
        return Object.keys(levels)
    }

    // The level's ranking, or the first level's when the level is unknown.
    function getRanking() {
        if (levels[level] !== undefined)
            return levels[level]
        var keys = levelKeys()
        return keys.length > 0 ? levels[keys[0]] : 0
    }

    function getLevelIndexFor(ranking) {
        var keys = levelKeys()
        for (var i = 0; i < keys.length; ++i) {
            if (levels[keys[i]] === ranking)
                return i
        }
        return -1
    }
}
