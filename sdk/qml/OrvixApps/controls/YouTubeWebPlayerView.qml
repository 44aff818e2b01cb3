import QtQuick 2.12
import QtWebView 1.1

// The web view of the video player, made only once the player has a page to show.
WebView {
    // Emitted once a load has ended, with whether the page loaded completely.
    signal loadEnded(bool succeeded)

    onLoadingChanged: {
        if (loadRequest.status === WebView.LoadSucceededStatus)
            loadEnded(true)
        else if (loadRequest.status === WebView.LoadFailedStatus)
            loadEnded(false)
    }
}
