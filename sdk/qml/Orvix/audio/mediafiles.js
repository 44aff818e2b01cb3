.pragma library

// The local path of a media source that names a file on disk or in the resources which does
// not exist, else an empty text (also for sources that are no files, such as web addresses:
// their player reports them). Checking first lets a component warn with the path and stay
// stopped instead of handing the player a file it cannot open.
function missingFile(fileUtils, source) {
    var text = source ? source.toString() : ""
    if (text === "" || !fileUtils)
        return ""
    if (text.indexOf("file:") === 0)
        return fileUtils.existsFileFromUrl(text) ? "" : fileUtils.stripSchemeFromUrl(text)
    if (text.indexOf("qrc:") === 0 || text.indexOf(":/") === 0)
        return fileUtils.existsFile(text) ? "" : text
    return ""
}
