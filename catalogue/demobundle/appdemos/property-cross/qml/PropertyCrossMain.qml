import QtQuick 2.12
import Zento 3.0
import "pages"

// Real-estate search: a place to search in, the listings found, a page per property and the
// favourites. The listings come from a search service address (a setting, empty by default)
// or else from the demo's sample listings.
App {
    id: app
    objectName: "property-cross"

    // The search service: "<address>?place=<name>" answers a JSON list of listings.
    property string serviceAddress: ""
    property var favourites: []
    property var recentSearches: []

    function isFavourite(listing) {
        return favourites.some(function (entry) { return entry.id === listing.id })
    }

    function toggleFavourite(listing) {
        favourites = isFavourite(listing)
                ? favourites.filter(function (entry) { return entry.id !== listing.id })
                : favourites.concat([listing])
    }

    function formatPrice(price) {
        return "£" + Number(price).toLocaleString(Qt.locale("en_GB"), "f", 0)
    }

    // Calls done(listings) or failed(message).
    function search(place, done, failed) {
        var term = String(place).trim()
        if (term === "") {
            failed("Please enter a place.")
            return
        }
        recentSearches = [term].concat(recentSearches.filter(function (t) {
            return t.toLowerCase() !== term.toLowerCase() })).slice(0, 5)
        if (serviceAddress === "") {
            var text = fileUtils.readFile(Qt.resolvedUrl("../assets/listings.json"))
            var all = text ? JSON.parse(text) : []
            done(all.filter(function (listing) {
                return listing.place.toLowerCase().indexOf(term.toLowerCase()) === 0
            }))
            return
        }
        if (!/^https?:\/\/\S+$/.test(serviceAddress)) {
            failed("Only http:// and https:// service addresses are used.")
            return
        }
        var xhr = new XMLHttpRequest()
        xhr.onreadystatechange = function () {
            if (xhr.readyState !== XMLHttpRequest.DONE)
                return
            try {
                var list = JSON.parse(xhr.responseText)
                if (xhr.status !== 200 || !Array.isArray(list))
                    throw "bad answer"
                done(list)
            } catch (e) {
                failed("The search service could not be read.")
            }
        }
        xhr.open("GET", serviceAddress + (serviceAddress.indexOf("?") >= 0 ? "&" : "?")
                 + "place=" + encodeURIComponent(term))
        xhr.send()
    }

    NavigationStack {
        SearchPage {}
    }
}
