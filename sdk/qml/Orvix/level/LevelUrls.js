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

// Whether a level base URL that came with a level from the game network names one of the
// app's own files: a "qrc:" URL, or a relative path that stays inside the folder it resolves
// against (no "..", no absolute path). Local files elsewhere and remote URLs are refused.
function isAppResource(url) {
    var text = String(url)
    if (!isLocal(text))
        return false
    if (/^qrc:/i.test(text))
        return true
    if (/^[A-Za-z][A-Za-z0-9+.-]*:/.test(text) || text.charAt(0) === "/" || text.indexOf("\\") >= 0)
        return false
    var segments = text.split(/[?#]/)[0].split("/")
    for (var i = 0; i < segments.length; ++i) {
        if (segments[i] === ".." || /%2e%2e/i.test(segments[i]))
            return false
    }
    return true
}
