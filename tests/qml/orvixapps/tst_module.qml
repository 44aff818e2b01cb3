import QtQuick 2.12
import QtTest 1.12
import OrvixApps 1.0 as Apps

// Every public type of the application components, created through both module imports.
TestCase {
    id: testCase
    name: "Module"
    when: windowShown

    readonly property var creatableTypes: [
        "App", "ThemeColors", "ThemeAppButton", "ThemeAppCheckBox", "ThemeAppRadio",
        "ThemeDialog", "ThemeNavigationAppDrawer", "ThemeNavigationBar", "ThemeTabControl",
        "ThemeNavigationTabControl", "StyleSimpleRow", "StyleSimpleSection", "ThemeSimpleRow",
        "ThemeSimpleSection", "ThemeSimpleSectionCompact",
        // controls
        "AppActivityIndicator", "AppButton", "AppImage", "AppText", "FloatingActionButton", "Icon",
        "IconButton", "RoundedImage", "RippleEffect", "RippleMouseArea", "AppCard", "AppCardSwipeArea",
        "AppCheckBox", "AppRadio", "AppPaper", "AppSwitch", "PageControl", "AppRangeSlider",
        "AppSlider", "AppSliderHandle", "AppTabBar", "AppTabButton", "AppCursorDelegate",
        "AppTextEdit", "AppTextInput", "AppTextField", "SearchBar", "TextFieldRow",
        // pages and navigation
        "Page", "NavigationStack", "NavigationBar", "NavigationBarItem", "ButtonBarItem",
        "IconButtonBarItem", "TextButtonBarItem", "ActivityIndicatorBarItem", "NavigationBarRow", "AppFlickable", "AppDrawer",
        // lists
        "AppListView", "SimpleRow", "AppListItem", "SimpleSection", "SectionSelect",
        "PullToRefreshHandler", "VisibilityRefreshHandler", "SwipeOptionsContainer", "SwipeButton",
        "ScrollIndicator", "ListPage", "FlickablePage",
        "Navigation", "NavigationItem", "TabControl",
        // utilities
        "FpsMeter", "PlatformChanger", "VersionCheckDialog", "VersionCheckLoader",
        // dialogs and overlays
        "Dialog", "DialogButton", "AppModal", "AppOverlay", "AppToolTip"
    ]
    readonly property var singletons: ["Theme", "IconType", "DateFormatter", "InputDialog",
        "NativeDialog", "PictureViewer"]
    readonly property var imports: ["OrvixApps 1.0", "Zento 3.0"]

    function test_instantiate_data() {
        var rows = []
        for (var i = 0; i < imports.length; ++i) {
            for (var t = 0; t < creatableTypes.length; ++t)
                rows.push({ tag: imports[i] + " " + creatableTypes[t], uri: imports[i],
                            source: creatableTypes[t] + " {}" })
            for (var s = 0; s < singletons.length; ++s)
                rows.push({ tag: imports[i] + " " + singletons[s], uri: imports[i],
                            source: "QtObject { property var value: " + singletons[s] + " }",
                            singleton: true })
        }
        return rows
    }

    function test_instantiate(data) {
        var object = Qt.createQmlObject("import QtQml 2.12\nimport " + data.uri + "\n" + data.source,
                                        testCase, data.tag)
        verify(object)
        if (data.singleton)
            verify(object.value)
        object.destroy()
    }

    // The two imports hand out the same theme singleton.
    function test_sameTheme() {
        var a = Qt.createQmlObject("import QtQml 2.12; import OrvixApps 1.0; QtObject { property var t: Theme }",
                                   testCase)
        var b = Qt.createQmlObject("import QtQml 2.12; import Zento 3.0; QtObject { property var t: Theme }",
                                   testCase)
        verify(a.t === b.t)
        a.t.platform = "ios"
        verify(b.t.isIos)
        a.t.reset()
        a.destroy()
        b.destroy()
    }

    // App 1.0 of the application module has no "Features" menu; App 3.0 has.
    function test_appVersions() {
        var older = Qt.createQmlObject("import OrvixApps 1.0\nApp {}", testCase)
        var newer = Qt.createQmlObject("import Zento 3.0\nApp {}", testCase)
        verify(older.menuBarOrvixEnabled !== undefined)
        compare(newer.menuBarOrvixEnabled, undefined)
        compare(older.menuBar.menus[3].visible, false)
        compare(newer.menuBar.menus[3].visible, true)
        Apps.Theme.platform = "ios"
        compare(String(newer.color), "#000000")
        compare(String(older.color), "#ffffff")
        Apps.Theme.reset()
        older.destroy()
        newer.destroy()
    }
}
