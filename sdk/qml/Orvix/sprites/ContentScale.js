.pragma library

// The content scale of an image file from the folder its (selected) URL names: 0.25 for a
// "+hd2" file, 0.5 for a "+hd" file, 1 for a base file; before a source is known, the given
// fallback (the application's internalContentScaleFactorForImages) when it is a usable number.
function ofSource(url, fallback) {
    var text = url.toString()
    if (text === "")
        return typeof fallback === "number" && isFinite(fallback) && fallback > 0 ? fallback : 1
    if (text.indexOf("+hd2") >= 0)
        return 0.25
    if (text.indexOf("+hd") >= 0)
        return 0.5
    return 1
}
