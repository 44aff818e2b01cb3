import QtQuick 2.12
import QtWebView 1.1

// An in-app web view filling its parent.
WebView {
    anchors.fill: parent
}
