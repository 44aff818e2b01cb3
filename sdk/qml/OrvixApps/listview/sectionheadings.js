.pragma library

// A list view places a section heading's row below the heading when it makes the heading, and
// keeps it there when the heading's height changes later (the theme's scale settles once the
// app window has started, a style switches to its compact look). The lists whose headings
// changed make their headings anew, once for all of their headings, on the next turn of the
// event loop: the rows then stand below the headings' new heights.

var pending = []

function headingResized(view) {
    if (!view || pending.indexOf(view) !== -1)
        return
    pending.push(view)
    if (pending.length === 1)
        Qt.callLater(renewHeadings)
}

function renewHeadings() {
    var views = pending
    pending = []
    for (var i = 0; i < views.length; ++i) {
        var view = views[i]
        // A list that went away in the meantime has no section any more.
        var delegate = view && view.section ? view.section.delegate : null
        if (!delegate)
            continue
        view.section.delegate = null
        view.section.delegate = delegate
    }
}
