.pragma library

// Pictures of other players come from the game network service: only https addresses on the
// service's own host and port are loaded, anything else shows the placeholder.

function origin(url) {
    var match = /^([a-zA-Z][a-zA-Z0-9+.-]*):\/\/([^\/?#@]*@)?([^\/?#]*)/.exec(String(url))
    if (!match)
        return null
    var scheme = match[1].toLowerCase()
    var hostPort = /^(\[[^\]]*\]|[^:]*)(?::(\d*))?$/.exec(match[3].toLowerCase())
    if (!hostPort)
        return null
    var host = hostPort[1]
    var port = hostPort[2] ? hostPort[2] : ""
    if (!port)
        port = scheme === "https" ? "443" : scheme === "http" ? "80" : ""
    return {scheme: scheme, host: host, port: port, hasUserInfo: !!match[2]}
}

// The address of a player's picture: an absolute address as it is, a path relative to the
// service's site (the service address without its "api/" folder) made absolute; "" when the
// result may not be loaded.
function pictureSource(url, serviceUrl) {
    if (!url || !serviceUrl)
        return ""
    var text = String(url)
    if (!/^[a-zA-Z][a-zA-Z0-9+.-]*:/.test(text)) {
        var site = String(serviceUrl).replace(/api(_dev)?\/?$/, "")
        if (site.charAt(site.length - 1) !== "/")
            site += "/"
        text = site + text.replace(/^\/+/, "")
    }
    return isAllowedPicture(text, serviceUrl) ? text : ""
}

// True when `url` may be loaded as a picture of a player for the service at `serviceUrl`.
function isAllowedPicture(url, serviceUrl) {
    if (!url || !serviceUrl)
        return false
    var picture = origin(url)
    var service = origin(serviceUrl)
    if (!picture || !service || picture.scheme !== "https" || picture.hasUserInfo)
        return false
    return picture.host !== "" && picture.host === service.host && picture.port === service.port
}
