.pragma library

// The rules of the form: each returns the problem as a text, or "" when the value is fine.

function name(value) {
    var text = String(value).trim()
    if (text.length === 0)
        return "Please enter your name."
    if (text.length < 2)
        return "The name is too short."
    return ""
}

function email(value) {
    var text = String(value).trim()
    if (text.length === 0)
        return "Please enter your email address."
    // Something before the @, a dot in the domain and no spaces.
    if (!/^[^\s@]+@[^\s@]+\.[^\s@]{2,}$/.test(text))
        return "This is not a valid email address."
    return ""
}

function password(value) {
    var text = String(value)
    if (text.length < 8)
        return "At least 8 characters."
    if (!/[0-9]/.test(text) || !/[A-Za-z]/.test(text))
        return "Use letters and digits."
    return ""
}

function confirmation(value, password) {
    return String(value) === String(password) ? "" : "The passwords differ."
}

function age(value) {
    var text = String(value).trim()
    if (!/^[0-9]{1,3}$/.test(text))
        return "Please enter your age in years."
    var years = parseInt(text, 10)
    if (years < 16)
        return "You must be 16 or older."
    if (years > 120)
        return "Please check your age."
    return ""
}
