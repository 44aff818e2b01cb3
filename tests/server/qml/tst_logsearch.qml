import QtQuick 2.12
import QtTest 1.12
import "qrc:/qml/LogSearch.js" as LogSearch

TestCase {
    name: "LogSearch"

    readonly property string mixed: "Error: error at ERROR"

    function test_findMatches_data() {
        return [
            { tag: "plain, case off", text: mixed, search: "error", caseSensitive: false,
              regularExpression: false, starts: [0, 7, 16], lengths: [5, 5, 5] },
            { tag: "plain, case on", text: mixed, search: "error", caseSensitive: true,
              regularExpression: false, starts: [7], lengths: [5] },
            { tag: "plain, upper-case search with case off", text: mixed, search: "ERROR",
              caseSensitive: false, regularExpression: false, starts: [0, 7, 16],
              lengths: [5, 5, 5] },
            { tag: "plain, non-overlapping", text: "aaaaa", search: "aa", caseSensitive: false,
              regularExpression: false, starts: [0, 2], lengths: [2, 2] },
            { tag: "plain, pattern characters are text", text: "f(x) a*b", search: "(",
              caseSensitive: false, regularExpression: false, starts: [1], lengths: [1] },
            { tag: "regular expression, case off", text: mixed, search: "err\\w+",
              caseSensitive: false, regularExpression: true, starts: [0, 7, 16],
              lengths: [5, 5, 5] },
            { tag: "regular expression, case on", text: mixed, search: "E\\w+",
              caseSensitive: true, regularExpression: true, starts: [0, 16], lengths: [5, 5] },
            { tag: "regular expression, matches keep their own lengths", text: "a1 b22 c333",
              search: "\\d+", caseSensitive: false, regularExpression: true,
              starts: [1, 4, 8], lengths: [1, 2, 3] },
            { tag: "\\S+ keeps its meaning with case off", text: "ab  CD\te", search: "\\S+",
              caseSensitive: false, regularExpression: true, starts: [0, 4, 7],
              lengths: [2, 2, 1] },
            { tag: "a pattern matching empty text", text: "banana", search: "a*",
              caseSensitive: false, regularExpression: true, starts: [1, 3, 5],
              lengths: [1, 1, 1] },
            { tag: "only empty matches", text: "xyz", search: "q*", caseSensitive: false,
              regularExpression: true, starts: [], lengths: [] },
            { tag: "invalid pattern", text: "f(x)", search: "(", caseSensitive: false,
              regularExpression: true, starts: [], lengths: [] },
            { tag: "no results", text: mixed, search: "warning", caseSensitive: false,
              regularExpression: false, starts: [], lengths: [] },
            { tag: "empty search text", text: mixed, search: "", caseSensitive: false,
              regularExpression: false, starts: [], lengths: [] },
            { tag: "empty search text as a pattern", text: mixed, search: "",
              caseSensitive: false, regularExpression: true, starts: [], lengths: [] }
        ]
    }

    function test_findMatches(data) {
        var found = LogSearch.findMatches(data.text, data.search, data.caseSensitive,
                                          data.regularExpression)
        compare(found.starts, data.starts)
        compare(found.lengths, data.lengths)
    }

    function test_search_data() {
        return [
            { tag: "first match", search: "error", regularExpression: false, previousStart: -1,
              index: 0, resultText: "1/3 matches" },
            { tag: "the current match is kept", search: "error", regularExpression: false,
              previousStart: 16, index: 2, resultText: "3/3 matches" },
            { tag: "a vanished match falls back to the first", search: "error",
              regularExpression: false, previousStart: 3, index: 0, resultText: "1/3 matches" },
            { tag: "no results", search: "warning", regularExpression: false, previousStart: 0,
              index: -1, resultText: "No results found", warns: true },
            { tag: "invalid pattern", search: "[a", regularExpression: true, previousStart: 0,
              index: -1, resultText: "No results found", warns: true },
            { tag: "empty search text", search: "", regularExpression: false, previousStart: 0,
              index: -1, resultText: "", warns: true }
        ]
    }

    function test_search(data) {
        if (data.warns)
            ignoreWarning("LiveServer CustomSearchBar updateSearch text=" + data.search
                          + " // no results found")
        var result = LogSearch.search(mixed, data.search, false, data.regularExpression,
                                      data.previousStart)
        compare(result.index, data.index)
        compare(result.resultText, data.resultText)
        compare(result.starts.length, data.index === -1 ? 0 : 3)
        compare(result.lengths.length, result.starts.length)
    }

    function test_arrows_data() {
        return [
            { tag: "no matches", index: -1, count: 0, previous: false, next: false },
            { tag: "a single match", index: 0, count: 1, previous: false, next: false },
            { tag: "first of three", index: 0, count: 3, previous: false, next: true },
            { tag: "middle of three", index: 1, count: 3, previous: true, next: true },
            { tag: "last of three", index: 2, count: 3, previous: true, next: false }
        ]
    }

    function test_arrows(data) {
        compare(LogSearch.hasPrevious(data.index), data.previous)
        compare(LogSearch.hasNext(data.index, data.count), data.next)
    }
}
