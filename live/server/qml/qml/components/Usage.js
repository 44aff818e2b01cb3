.pragma library

// Sends one of the window's usage events; every property value is text. The tracker sends
// nothing unless usage events are configured.
function send(tracking, name, properties) {
    if (!tracking)
        return
    var texts = {}
    for (var key in properties || {})
        texts[key] = String(properties[key])
    tracking.trackEventQml(name, JSON.stringify(texts))
}
