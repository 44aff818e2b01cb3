import QtQuick 2.12
import Zento 3.0

// A native button placed in the page by a NativeView: on Android and iOS the binding creates
// the platform's own button and counts its taps; elsewhere the page says that there is none.
App {
    id: app
    objectName: "native-components-button"

    property int nativeTaps: 0

    NavigationStack {
        Page {
            title: "Native Button"

            Column {
                anchors.centerIn: parent
                spacing: dp(16)

                NativeView {
                    id: nativeButton
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: dp(200)
                    height: dp(48)

                    androidBinding: NativeViewBinding {
                        viewClassName: "android.widget.Button"
                        onViewCreated: {
                            view.callMethod("setText", "Native Android button")
                            view.setProperty("onClickListener", function() { app.nativeTaps++ })
                        }
                    }
                    iosBinding: NativeViewBinding {
                        viewClassName: "UIButton"
                        onViewCreated: {
                            view.callMethod("setTitle:forState:", ["Native iOS button", 0])
                            view.setProperty("onTouchUpInside", function() { app.nativeTaps++ })
                        }
                    }
                }
                AppText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: nativeButton.binding ? "Native taps: " + app.nativeTaps
                                               : "No native button on this platform"
                }
            }
        }
    }
}
