.pragma library

// Where the covering components (dialogs, modals, overlays, the picture viewer) live: the app
// window they cover and their place above the other items of its content area.

// The window to cover: the given one, else the app window the theme knows.
function application(window, theme) {
    return window ? window : theme.app
}

// The item the covering components are placed into: the window's content area.
function contentArea(window) {
    return window && window.contentItem ? window.contentItem : null
}

// Puts the item above all of its siblings.
function raise(item) {
    if (!item || !item.parent)
        return
    var highest = 0
    var siblings = item.parent.children
    for (var i = 0; i < siblings.length; ++i) {
        if (siblings[i] !== item)
            highest = Math.max(highest, siblings[i].z)
    }
    item.z = highest + 1
}

// The app's list of open modals with the item added or removed; a new array each time so that
// bindings on the list see the change.
function pushModal(window, item) {
    if (!window || window.modalStack === undefined)
        return
    var stack = window.modalStack || []
    if (stack.indexOf(item) < 0)
        window.modalStack = stack.concat([item])
}

function removeModal(window, item) {
    if (!window || !window.modalStack)
        return
    var stack = window.modalStack
    if (stack.indexOf(item) >= 0)
        window.modalStack = stack.filter(function (entry) { return entry !== item })
}

function isTopModal(window, item) {
    var stack = window && window.modalStack
    return !!stack && stack.length > 0 && stack[stack.length - 1] === item
}

// Whether a dialog or the picture viewer is open: they lie above every modal and page.
function dialogOpen(inputDialog, pictureViewer) {
    return !!inputDialog.currentDialog || pictureViewer.isOpen
}

// Whether anything covers the pages (a dialog, the picture viewer or a modal): the pages then
// leave the back button to it.
function pagesCovered(window, inputDialog, pictureViewer) {
    return dialogOpen(inputDialog, pictureViewer) || !!(window && window.modalVisible)
}

// The back button for a modal or an overlay: the topmost one, shown and at rest, takes an
// event nobody took yet, unless a dialog or the picture viewer lies above it. Returns whether
// the item should close.
function takeBackButton(window, item, event, animating, dialogAbove) {
    if (event.accepted || !item.visible || animating || dialogAbove || !isTopModal(window, item))
        return false
    event.accepted = true
    return true
}
