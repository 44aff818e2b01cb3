.pragma library

// Turning what the user types into the search screen's filter patterns.

// Characters that never take part in a search.
var removedCharacters = /[-!$%^&*()_+|~=`{}\[\]:\/;<>?,.@#]/g

// Trims the text, drops white space next to non-word characters, shrinks each run of white
// space between two words to its first character, then removes the characters above.
function clean(text) {
    return String(text || "")
            .trim()
            .replace(/\s*([^\w\s])\s*/g, "$1")
            .replace(/\s+/g, function (run) { return run.charAt(0) })
            .replace(removedCharacters, "")
}

// Whether the cleaned text is long enough to search with.
function isSearchable(cleanedText) {
    return cleanedText.length >= 3 || cleanedText === "3d"
}

// The words of the cleaned text, each safe to put into a regular expression as literal text.
function words(cleanedText) {
    return cleanedText.split(/\s/).filter(function (word) {
        return word.length > 0
    }).map(function (word) {
        return word.replace(/[\\^$.*+?()[\]{}|]/g, "\\$&")
    })
}

// Matches any of the words in a title or description.
function textPattern(cleanedText) {
    return words(cleanedText).map(function (word) {
        return "(" + word + ")"
    }).join("|")
}

// Matches any of the words inside one entry of a comma-separated tag list.
function tagsPattern(cleanedText) {
    return words(cleanedText).map(function (word) {
        return "(,?\\w*" + word + "\\w*,?)"
    }).join("|")
}
