.pragma library

// The name of the icon (an IconType member) and the shown name of a device, after its name.
// fallback is the icon of a device that none of the rules names.
function forName(name, fallback) {
    if (name.indexOf("Android ") !== -1)
        return { "icon": "android", "displayName": name.replace("Android ", "") }
    if (name.indexOf("iOS ") !== -1)
        return { "icon": "apple", "displayName": name.replace("iOS ", "") }
    if (name.indexOf("Embedded") !== -1 || name.indexOf("QNX") !== -1)
        return { "icon": "trello", "displayName": name }
    return { "icon": fallback, "displayName": name }
}
