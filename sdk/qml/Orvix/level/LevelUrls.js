.pragma library

// Whether a level base URL names the app's own resources or a local file: "qrc:" URLs, file
// URLs without a host other than the local one, and relative paths (which resolve against a
// local base). Anything else, such as http, data or a network share, is refused.
function isLocal(url) {
    var text = String(url)
    if (text === "" || text.indexOf("//") === 0 || text.indexOf("\\\\") === 0)
        return false
    var scheme = /^([A-Za-z][A-Za-z0-9+.-]*):/.exec(text)
    if (!scheme)
        return true
    var name = scheme[1].toLowerCase()
    return name === "qrc" || (name === "file" && /^file:(\/\/(localhost)?)?\/(?!\/)/i.test(text))
}
