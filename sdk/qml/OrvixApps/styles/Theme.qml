pragma Singleton
import QtQuick 2.12
import Orvix 2.0

// Colours, sizes, fonts and platform looks of the application components. Every default is a
// binding on the platform flags, so assigning `platform` restyles the whole app.
Item {
    id: theme

    property string platform: __startPlatform

    readonly property bool isAndroid: platform === "android"
    readonly property bool isIos: platform === "ios"
    readonly property bool isWinPhone: platform === "winphone"
    readonly property bool isWindows: platform === "windows"
    readonly property bool isOSX: platform === "osx"
    readonly property bool isLinux: platform === "linux"
    readonly property bool isWasm: platform === "wasm"
    readonly property bool isDesktop: isWindows || isOSX || isLinux || isWasm
    readonly property bool isPortrait: !!app && !!app.portrait

    property real contentPadding: isAndroid ? 16 : 15
    property real defaultIconSize: isAndroid ? 20 : 16
    property real stackViewTransitionDuration: __defaultTransitionDuration

    readonly property color tintColor: colors.tintColor
    readonly property color tintLightColor: colors.tintLightColor
    readonly property color textColor: colors.textColor
    readonly property color secondaryTextColor: colors.secondaryTextColor
    readonly property color placeholderTextColor: colors.placeholderTextColor
    readonly property color inputCursorColor: colors.inputCursorColor
    readonly property color inputSelectionColor: colors.inputSelectionColor
    readonly property color backgroundColor: colors.backgroundColor
    readonly property color selectedBackgroundColor: colors.selectedBackgroundColor
    readonly property color secondaryBackgroundColor: colors.secondaryBackgroundColor
    readonly property color dividerColor: colors.dividerColor
    readonly property color disclosureColor: colors.disclosureColor
    readonly property color disabledColor: colors.disabledColor
    readonly property color controlBackgroundColor: colors.controlBackgroundColor
    readonly property color scrollbarColor: colors.scrollbarColor
    readonly property int statusBarStyle: colors.statusBarStyle
    readonly property real statusBarOpacity: colors.statusBarOpacity
    readonly property int statusBarHeight: __statusBarRevision >= 0 ? __statusBarHeight() : 0
    readonly property int safeAreaTop: !_nativeUtilsAvailable
                                       || (isAndroid && statusBarStyle === colors.statusBarStyleSystem)
                                       ? 0 : nativeUtils.safeAreaInsets.top

    property ThemeColors colors: ThemeColors {}
    property ThemeNavigationBar navigationBar: ThemeNavigationBar {}
    property ThemeTabControl tabBar: ThemeTabControl {}
    property ThemeNavigationTabControl navigationTabBar: ThemeNavigationTabControl {}
    property ThemeAppButton appButton: ThemeAppButton {}
    property ThemeAppCheckBox appCheckBox: ThemeAppCheckBox {}
    property ThemeAppRadio appRadio: ThemeAppRadio {}
    property ThemeDialog dialog: ThemeDialog {}
    // The list looks live in listview/, whose files import this folder for the singleton;
    // they are created from their components so that the two folders do not import each other.
    property QtObject listItem: __listItemComponent.createObject(theme)
    property QtObject listSection: __listSectionComponent.createObject(theme)
    property QtObject listSectionCompact: __listSectionCompactComponent.createObject(theme)
    property ThemeNavigationAppDrawer navigationAppDrawer: ThemeNavigationAppDrawer {}

    property var normalFont: __defaultFont()
    property var boldFont: __defaultFont()
    property FontLoader iconFont: __iconFontComponent.createObject(theme)
    property FontLoader androidIconFont: __androidIconFontComponent.createObject(theme)

    property var app: null

    readonly property bool _nativeUtilsAvailable: typeof nativeUtils !== "undefined" && !!nativeUtils
                                                  && nativeUtils.safeAreaInsets !== undefined

    signal didReset

    function dp(value) {
        return app ? app.dp(value) : value
    }

    function sp(value) {
        return app ? app.sp(value) : value
    }

    // An app window takes the theme over when it starts. When it goes, the theme goes back to
    // the newest app window still there (or none): the items still bound to the theme while the
    // window is torn down must not call into it, whose functions are gone by then.
    function __appStarted(window) {
        __appGone(window)
        __apps.push(window)
        app = window
    }

    function __appGone(window) {
        var index = __apps.indexOf(window)
        if (index !== -1)
            __apps.splice(index, 1)
        if (app === window)
            app = __apps.length > 0 ? __apps[__apps.length - 1] : null
    }

    function reset(softReset) {
        if (!softReset)
            platform = __startPlatform
        __replace("colors", __colorsComponent)
        __replace("navigationBar", __navigationBarComponent)
        __replace("tabBar", __tabBarComponent)
        __replace("navigationTabBar", __navigationTabBarComponent)
        normalFont = __defaultFont()
        boldFont = __defaultFont()
        __replace("iconFont", __iconFontComponent)
        __replace("androidIconFont", __androidIconFontComponent)
        stackViewTransitionDuration = Qt.binding(function () { return __defaultTransitionDuration })
        __replace("navigationAppDrawer", __navigationAppDrawerComponent)
        __replace("appButton", __appButtonComponent)
        __replace("dialog", __dialogComponent)
        __replace("appCheckBox", __appCheckBoxComponent)
        __replace("appRadio", __appRadioComponent)
        __replace("listItem", __listItemComponent)
        __replace("listSection", __listSectionComponent)
        __replace("listSectionCompact", __listSectionCompactComponent)
        if (!softReset)
            didReset()
    }

    // Called by the app window right after its first initTheme(): an app that installed an
    // icon font of its own there keeps it; otherwise the bundled one loads, once.
    function __loadIconFontOnce() {
        if (__iconFontLoaded)
            return
        if (iconFont.name === "")
            iconFont.source = __iconFontUrl
        __iconFontLoaded = true
    }

    readonly property string __startPlatform: typeof system !== "undefined" && system
                                              && system.isPlatform(System.Wasm) ? "wasm"
                                                                                : Qt.platform.os
    readonly property real __defaultTransitionDuration: isIos ? 500 : 250
    readonly property url __iconFontUrl: Qt.resolvedUrl("../resources/fa.ttf")
    property bool __iconFontLoaded: false
    // The app windows that started, oldest first.
    readonly property var __apps: []
    property int __statusBarRevision: 0

    function __defaultFont() {
        return { name: __defaultText.font.family }
    }

    function __replace(name, component) {
        var old = theme[name]
        theme[name] = component.createObject(theme)
        if (old)
            old.destroy()
    }

    function __statusBarHeight() {
        if (statusBarStyle === colors.statusBarStyleHidden
                || (statusBarStyle === colors.statusBarStyleSystem && platform === "android")
                || !_nativeUtilsAvailable || typeof nativeUtils.statusBarHeight !== "function")
            return 0
        return nativeUtils.statusBarHeight()
    }

    function __callNative(name, value) {
        if (typeof nativeUtils !== "undefined" && nativeUtils && typeof nativeUtils[name] === "function")
            nativeUtils[name](value)
    }

    Text {
        id: __defaultText
        visible: false
    }

    Component { id: __colorsComponent; ThemeColors {} }
    Component { id: __navigationBarComponent; ThemeNavigationBar {} }
    Component { id: __tabBarComponent; ThemeTabControl {} }
    Component { id: __navigationTabBarComponent; ThemeNavigationTabControl {} }
    Component { id: __appButtonComponent; ThemeAppButton {} }
    Component { id: __appCheckBoxComponent; ThemeAppCheckBox {} }
    Component { id: __appRadioComponent; ThemeAppRadio {} }
    Component { id: __dialogComponent; ThemeDialog {} }
    readonly property Component __listItemComponent:
        Qt.createComponent(Qt.resolvedUrl("listview/ThemeSimpleRow.qml"))
    readonly property Component __listSectionComponent:
        Qt.createComponent(Qt.resolvedUrl("listview/ThemeSimpleSection.qml"))
    readonly property Component __listSectionCompactComponent:
        Qt.createComponent(Qt.resolvedUrl("listview/ThemeSimpleSectionCompact.qml"))
    Component { id: __navigationAppDrawerComponent; ThemeNavigationAppDrawer {} }
    Component {
        id: __iconFontComponent
        FontLoader { source: theme.__iconFontLoaded ? theme.__iconFontUrl : "" }
    }
    Component {
        id: __androidIconFontComponent
        FontLoader { source: Qt.resolvedUrl("../resources/materialicons.ttf") }
    }

    Connections {
        target: theme.colors
        function onStatusBarStyleChanged() {
            var style = theme.colors.statusBarStyle
            theme.__callNative("setStatusBarStyle", style >= 0 && style <= 3 ? style : 2)
        }
        function onStatusBarOpacityChanged() {
            theme.__callNative("setStatusBarOpacity", theme.colors.statusBarOpacity)
        }
    }

    Connections {
        target: typeof nativeUtils !== "undefined" ? nativeUtils : null
        ignoreUnknownSignals: true
        function onStatusBarHeightChanged() {
            theme.__statusBarRevision++
        }
    }
}
