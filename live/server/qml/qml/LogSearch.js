.pragma library

// The log view's search: plain or regular-expression matching over the view's plain text, the
// choice of the current match and the text that reports the result.

// Finds every match of searchText in text, left to right. Returns the start and the length of
// each match; an empty search text or an invalid pattern finds nothing.
function findMatches(text, searchText, caseSensitive, regularExpression) {
    var starts = []
    var lengths = []
    if (searchText.length === 0)
        return { "starts": starts, "lengths": lengths }

    if (regularExpression) {
        var pattern
        try {
            pattern = new RegExp(searchText, caseSensitive ? "g" : "gi")
        } catch (error) {
            return { "starts": starts, "lengths": lengths }
        }
        var match
        while ((match = pattern.exec(text)) !== null) {
            // A pattern such as "a*" also matches empty text: step over it so the search ends.
            if (match[0].length === 0) {
                pattern.lastIndex = match.index + 1
                continue
            }
            starts.push(match.index)
            lengths.push(match[0].length)
        }
    } else {
        var haystack = caseSensitive ? text : text.toLowerCase()
        var needle = caseSensitive ? searchText : searchText.toLowerCase()
        var position = haystack.indexOf(needle)
        while (position !== -1) {
            starts.push(position)
            lengths.push(needle.length)
            position = haystack.indexOf(needle, position + needle.length)
        }
    }
    return { "starts": starts, "lengths": lengths }
}

// The index of the match that starts at previousStart, else of the first match; -1 when there
// is none.
function currentMatch(starts, previousStart) {
    if (starts.length === 0)
        return -1
    var index = starts.indexOf(previousStart)
    return index === -1 ? 0 : index
}

// "N/M matches" for the current match, "No results found" when nothing matched a search text.
function resultText(searchText, count, index) {
    if (count > 0)
        return (index + 1) + "/" + count + " matches"
    return searchText.length > 0 ? "No results found" : ""
}

// Runs a search and picks its current match, keeping the one at previousStart when it still
// matches. Returns the starts and lengths of the matches, the current index and the result text.
function search(text, searchText, caseSensitive, regularExpression, previousStart) {
    var found = findMatches(text, searchText, caseSensitive, regularExpression)
    var index = currentMatch(found.starts, previousStart)
    if (index === -1)
        console.warn("LiveServer CustomSearchBar updateSearch text=" + searchText
                     + " // no results found")
    return {
        "starts": found.starts,
        "lengths": found.lengths,
        "index": index,
        "resultText": resultText(searchText, found.starts.length, index)
    }
}

// The previous and next arrows stop at the first and the last match.
function hasPrevious(index) {
    return index > 0
}

function hasNext(index, count) {
    return index >= 0 && index < count - 1
}
