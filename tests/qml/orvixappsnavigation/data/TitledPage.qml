import Zento 3.0

// A page pushed by its URL.
Page {
    title: "From a URL"
}
