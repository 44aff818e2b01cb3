import QtQuick 2.12
import QtTest 1.12
import OrvixApps 1.0

// The theme's platform defaults, reset and icon names.
TestCase {
    id: testCase
    name: "Theme"

    SignalSpy {
        id: resetSpy
        target: Theme
        signalName: "didReset"
    }

    function cleanup() {
        Theme.reset()
        resetSpy.clear()
    }

    function read(path) {
        var value = Theme
        var parts = path.split(".")
        for (var i = 0; i < parts.length; ++i)
            value = value[parts[i]]
        return value
    }

    // One row per property and platform: the value the platform's look gives it.
    function test_platformDefaults_data() {
        var table = [
            // property, iOS, Android, desktop
            ["contentPadding", 15, 16, 15],
            ["defaultIconSize", 16, 20, 16],
            ["stackViewTransitionDuration", 500, 250, 250],
            ["colors.tintColor", "#007aff", "#3f51b5", "#1c77c3"],
            ["tintColor", "#007aff", "#3f51b5", "#1c77c3"],
            ["colors.placeholderTextColor", "#999999", "#6c6c6c", "#6c6c6c"],
            ["colors.secondaryBackgroundColor", "#efeff4", "#e8e8e8", "#e8e8e8"],
            ["colors.disabledColor", "#9e9e9e", "#bdbdbd", "#9e9e9e"],
            ["colors.controlBackgroundColor", "#c2c2c2", "#9e9e9e", "#c2c2c2"],
            ["colors.scrollbarColor", "#994b4b4b", "#664b4b4b", "#994b4b4b"],
            ["colors.statusBarStyle", 2, 2, 2],
            ["colors.statusBarOpacity", 1, 0.2, 1],
            ["navigationBar.backgroundColor", "#f8f8f8", "#3f51b5", "#1c77c3"],
            ["navigationBar.titleColor", "#000000", "#ffffff", "#f8f8f8"],
            ["navigationBar.dividerColor", "#b2b2b2", "#c8c7cd", "#1c77c3"],
            ["navigationBar.itemColor", "#007aff", "#ffffff", "#f8f8f8"],
            ["navigationBar.height", 44, 48, 44], // landscape until an app window reports portrait,
            ["navigationBar.titleTextSize", 17, 14, 17],
            ["navigationBar.titleAlignLeft", false, true, false],
            ["navigationBar.titleBottomMargin", 10, 15, 10],
            ["navigationBar.shadowHeight", 0, 5, 0],
            ["tabBar.height", 44, 48, 44],
            ["tabBar.textSize", 10, 14, 14],
            ["tabBar.showIcon", true, false, true],
            ["tabBar.fontBold", false, true, false],
            ["tabBar.textMaximumLineCount", 1, 2, 1],
            ["tabBar.backgroundColor", "#f8f8f8", "#3f51b5", "#f8f8f8"],
            ["navigationTabBar.height", 50, 50, 50],
            ["navigationTabBar.iconSize", 22, 20, 22],
            ["navigationTabBar.textSize", 10, 12, 12],
            ["navigationTabBar.showOnlySelectedLabel", false, true, false],
            ["appButton.backgroundColor", "#00000000", "#3f51b5", "#1c77c3"],
            ["appButton.textColor", "#007aff", "#ffffff", "#ffffff"],
            ["appButton.fontCapitalization", Font.MixedCase, Font.AllUppercase, Font.MixedCase],
            ["appButton.fontBold", false, true, false],
            ["appButton.borderWidth", 1, 0, 0],
            ["appButton.radius", 4, 0, 0],
            ["appButton.textSize", 15, 12, 12],
            ["appButton.dropShadow", false, true, true],
            ["appButton.rippleEffect", false, true, false],
            ["appCheckBox.iconSize", 17, 20, 17],
            ["appCheckBox.borderColorOn", "#00000000", "#3f51b5", "#1c77c3"],
            ["appCheckBox.labelColorOn", "#007aff", "#000000", "#000000"],
            ["appRadio.useIcons", true, false, false],
            ["appRadio.iconSize", 16, 20, 20],
            ["appRadio.iconColorOff", "#00000000", "#757575", "#757575"],
            ["dialog.titleBold", true, false, false],
            ["dialog.dividerHeight", 1, 0, 0],
            ["dialog.buttonTextSize", 22, 19, 19],
            ["dialog.buttonTextUpperCase", false, true, false],
            ["dialog.radius", 6, 3, 3],
            ["listItem.spacing", 11, 12, 12],
            ["listItem.showDisclosure", true, false, false],
            ["listItem.dividerLeftSpacing", 15, 0, 0],
            ["listItem.minimumHeight", 42, 48, 48],
            ["listItem.indent", 15, 16, 15],
            ["listSection.textColor", "#6c6c6c", "#3f51b5", "#1c77c3"],
            ["listSection.fontBold", false, true, true],
            ["listSection.fontCapitalization", Font.AllUppercase, Font.MixedCase, Font.MixedCase],
            ["listSection.showDividers", true, false, false],
            ["listSection.totalHeight", 56, 37, 37],
            ["listSection.textBottomMargin", 6, 2, 2],
            ["listSectionCompact.textColor", "#000000", "#6c6c6c", "#6c6c6c"],
            ["listSectionCompact.fontSize", 15, 13, 13],
            ["listSectionCompact.totalHeight", 28, 37, 37],
            ["listSectionCompact.textVerticalAlignment", Text.AlignVCenter, Text.AlignVCenter,
             Text.AlignVCenter],
            ["navigationAppDrawer.dividerHeight", 1, 1, 0],
            ["navigationAppDrawer.desktopBaseTextColor", "#ffffff", "#ffffff", "#ffffff"],
        ]
        var platforms = ["ios", "android", "linux"]
        var rows = []
        for (var i = 0; i < table.length; ++i) {
            for (var p = 0; p < platforms.length; ++p)
                rows.push({ tag: platforms[p] + " " + table[i][0], platform: platforms[p],
                            property: table[i][0], expected: table[i][p + 1] })
        }
        return rows
    }

    function test_platformDefaults(data) {
        Theme.platform = data.platform
        var value = read(data.property)
        if (typeof data.expected === "string")
            compare(String(value), data.expected)
        else if (typeof data.expected === "number")
            fuzzyCompare(value, data.expected, 1e-6)
        else
            compare(value, data.expected)
    }

    function test_platformFlags() {
        compare(Theme.platform, Qt.platform.os)
        Theme.platform = "android"
        verify(Theme.isAndroid && !Theme.isIos && !Theme.isDesktop)
        Theme.platform = "windows"
        verify(Theme.isWindows && Theme.isDesktop)
        compare(Theme.isPortrait, false)
        compare(Theme.dp(12), 12)
    }

    function test_tintFollows() {
        Theme.platform = "android"
        Theme.colors.tintColor = "#ff0000"
        compare(String(Theme.appButton.backgroundColor), "#ff0000")
        compare(String(Theme.navigationBar.backgroundColor), "#ff0000")
        compare(String(Theme.appCheckBox.fillColorOn), "#ff0000")
        compare(String(Theme.appRadio.borderColorOn), "#ff0000")
        compare(String(Theme.listSection.textColor), "#ff0000")
    }

    function test_reset_data() {
        return [
            { tag: "full", soft: false, platformAfter: Qt.platform.os, signals: 1 },
            { tag: "soft", soft: true, platformAfter: "ios", signals: 0 },
        ]
    }

    function test_reset(data) {
        Theme.platform = "ios"
        Theme.colors.tintColor = "#123456"
        Theme.listItem.minimumHeight = 99
        Theme.stackViewTransitionDuration = 7
        var oldColors = Theme.colors
        Theme.reset(data.soft)
        compare(resetSpy.count, data.signals)
        compare(Theme.platform, data.platformAfter)
        verify(Theme.colors !== oldColors)
        var ios = Theme.platform === "ios"
        compare(String(Theme.tintColor), ios ? "#007aff" : "#1c77c3")
        compare(Theme.listItem.minimumHeight, ios ? 42 : 48)
        compare(Theme.stackViewTransitionDuration, ios ? 500 : 250)
    }

    function test_styleObjects() {
        var row = Qt.createQmlObject("import OrvixApps 1.0; StyleSimpleRow {}", testCase)
        var section = Qt.createQmlObject("import OrvixApps 1.0; StyleSimpleSection {}", testCase)
        Theme.platform = "ios"
        compare(row.minimumHeight, 42)
        Theme.listItem.minimumHeight = 60
        compare(row.minimumHeight, 60)
        compare(section.totalHeight, 56)
        section.compactStyle = true
        compare(section.totalHeight, 28)
        row.destroy()
        section.destroy()
    }

    function test_iconNames_data() {
        return [
            { tag: "adjust", name: "adjust", code: 0xf042 },
            { tag: "arrowcircleodown", name: "arrowcircleodown", code: 0xf01a },
            { tag: "print_", name: "print_", code: 0xf02f },
            { tag: "try_", name: "try_", code: 0xf195 },
            { tag: "turkishlira alias", name: "turkishlira", code: 0xf195 },
            { tag: "youtubesquare", name: "youtubesquare", code: 0xf166 },
        ]
    }

    function test_iconNames(data) {
        var glyph = IconType[data.name]
        compare(glyph.length, 1)
        compare(glyph.charCodeAt(0), data.code)
    }

    // Every name of the generator's list is a one-character property.
    function test_iconTable() {
        var request = new XMLHttpRequest()
        request.open("GET", Qt.resolvedUrl("../../../sdk/qml/OrvixApps/styles/icontype-names.txt"))
        request.send()
        tryCompare(request, "readyState", XMLHttpRequest.DONE)
        var names = request.responseText.split(/\s+/).filter(function (name) { return name !== "" })
        compare(names.length, 593)
        for (var i = 0; i < names.length; ++i) {
            var name = names[i] === "print" || names[i] === "try" ? names[i] + "_" : names[i]
            compare(typeof IconType[name], "string", name)
            compare(IconType[name].length, 1, name)
        }
        compare(IconType.print, undefined)
        compare(IconType["try"], undefined)
    }

    function test_iconFonts() {
        compare(Theme.androidIconFont.status, FontLoader.Ready)
        verify(Theme.androidIconFont.name !== "")
        // The icon font loads only when an app window starts the theme.
        compare(Theme.iconFont.name, "")
        Theme.__loadIconFontOnce()
        tryCompare(Theme.iconFont, "status", FontLoader.Ready)
        compare(Theme.iconFont.name, "FontAwesome")
        metrics.font.family = Theme.iconFont.name
        metrics.text = IconType.heart
        verify(metrics.advanceWidth > 0)
    }

    TextMetrics {
        id: metrics
        font.pixelSize: 20
    }
}
