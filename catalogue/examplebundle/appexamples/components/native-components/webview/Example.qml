import QtQuick 2.12
import Zento 3.0

// The platform's own web view (WebView on Android, WKWebView on iOS) inside a page, loading the
// address typed above it.
App {
    id: app
    objectName: "native-components-webview"

    property string loadedUrl: ""

    function load(url) {
        loadedUrl = url
        var view = webView.binding ? webView.binding.view : null
        if (!view)
            return
        if (Qt.platform.os === "android")
            view.callMethod("loadUrl", url, true)
        else
            view.callMethod("loadRequest:", url)
    }

    NavigationStack {
        Page {
            title: "Native Web View"

            AppTextField {
                id: urlField
                anchors.top: parent.top
                width: parent.width
                text: "https://example.org"
                onAccepted: app.load(text)
            }
            NativeView {
                id: webView
                anchors.top: urlField.bottom
                anchors.bottom: parent.bottom
                width: parent.width
                androidBinding: NativeViewBinding {
                    viewClassName: "android.webkit.WebView"
                    onViewCreated: app.load(urlField.text)
                }
                iosBinding: NativeViewBinding {
                    viewClassName: "WKWebView"
                    onViewCreated: app.load(urlField.text)
                }
            }
            AppText {
                anchors.centerIn: webView
                visible: !webView.binding
                text: "No native web view on this platform"
            }
        }
    }
}
