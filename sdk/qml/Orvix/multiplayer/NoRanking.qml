import QtQuick 2.12

// A ranking strategy for games that match players regardless of skill.
QtObject {
    function getRanking() {
        return 0
    }
}
