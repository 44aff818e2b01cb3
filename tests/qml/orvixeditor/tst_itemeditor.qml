import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// The property editor as a developer uses it: entities with editable properties, the
// editor's controls clicked and dragged, values saved and loaded, with levels too.
Item {
    id: root
    width: 400
    height: 300

    Component {
        id: worldComponent
        EditorWorld {}
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        name: "ItemEditor"
        when: windowShown

        function makeWorld(properties) {
            var world = createTemporaryObject(worldComponent, root, properties || {})
            verify(world)
            return world
        }

        function spy(target, signalName) {
            return createTemporaryObject(spyComponent, root, { target: target,
                                                               signalName: signalName })
        }

        function controlsOf(editor) {
            return editor.__registry.controls.map(function (record) { return record.name })
        }

        function controlOf(editor, name) {
            for (var i = 0; i < editor.__registry.controls.length; ++i) {
                if (editor.__registry.controls[i].name === name)
                    return editor.__registry.controls[i].control
            }
            return null
        }

        function waitForControls(world) {
            tryCompare(world.editor, "state", "", 20000)
            tryVerify(function () { return world.editor.__registry.controls.length > 0 }, 20000)
            // The panel stacks its controls when it is laid out.
            waitForItemPolished(world.editor.__content.currentPanel)
        }

        // Drags the slider's handle to the fraction of its range, as a user does.
        function dragSlider(slider, fraction) {
            var handle = 30
            var travel = slider.width - handle
            var from = (slider.value - slider.minimumValue)
                    / (slider.maximumValue - slider.minimumValue) * travel + handle / 2
            var to = fraction * travel + handle / 2
            var y = slider.height / 2
            mousePress(slider, from, y)
            mouseMove(slider, (from + to) / 2, y)
            mouseMove(slider, to, y)
            mouseRelease(slider, to, y)
        }

        function test_twoInstancesShareOneMaster() {
            var world = makeWorld()
            var loading = spy(world.editor, "loading")
            var loaded = spy(world.editor, "loaded")
            var a = world.makeEnemy({ speed: 10 })
            var b = world.makeEnemy({ speed: 20 })
            // Masters are made 50 ms after the first registration, for all that arrived.
            compare(world.editor.state, "loading")
            compare(loading.count, 1)
            tryCompare(loaded, "count", 1, 20000)
            compare(world.editor.__registry.masters.length, 1)
            compare(world.editor.__types, ["Enemy"])
            compare(world.editor.currentEditableType, "Enemy")
            compare(controlsOf(world.editor), ["speed"])
            compare(b.speed, 10)

            // The slider lies in the editor's panel, below its header.
            var control = controlOf(world.editor, "speed")
            var slider = findChild(control, "control")
            var topLeft = slider.mapToItem(root, 0, 0)
            compare(topLeft.x, 250)
            verify(topLeft.y >= 30)
            compare(slider.width, 150)

            dragSlider(slider, 0.8)
            verify(a.speed > 10)
            compare(b.speed, a.speed)
            compare(world.editor.saveAllComponentsToJSON(), { "Enemy": { "speed": a.speed } })
        }

        function test_disabledPropertyGetsNoControl() {
            var world = makeWorld({ enemyProperties: { "speed": {}, "angry": { "enabled": false },
                                                       "title": { "label": "Name" } } })
            world.makeEnemy()
            waitForControls(world)
            compare(controlsOf(world.editor).sort(), ["speed", "title"])
            compare(findChild(controlOf(world.editor, "title"), "control").placeholderText,
                    "< Click here and enter text >")
        }

        function test_twoGroupsCycle() {
            var world = makeWorld({ enemyProperties: { "speed": {},
                                                       "Looks": { "tint": {}, "title": {} } } })
            world.makeEnemy()
            waitForControls(world)
            var editor = world.editor
            compare(editor.currentGroup, "Enemy")
            var next = findChild(editor.__content, "nextButton")
            var previous = findChild(editor.__content, "previousButton")
            verify(next.visible)
            verify(previous.visible)
            var speed = controlOf(editor, "speed")
            var tint = controlOf(editor, "tint")
            verify(speed.visible)
            verify(!tint.visible)

            mouseClick(next)
            compare(editor.currentGroup, "Looks")
            verify(!speed.visible)
            verify(tint.visible)
            compare(tint.parent.mapToItem(root, 0, 0).y, speed.parent.mapToItem(root, 0, 0).y)
            mouseClick(next)
            compare(editor.currentGroup, "Enemy")
            mouseClick(previous)
            compare(editor.currentGroup, "Looks")
        }

        function test_oneGroupHidesButtons() {
            var world = makeWorld()
            world.makeEnemy()
            waitForControls(world)
            verify(!findChild(world.editor.__content, "nextButton").visible)
            verify(!findChild(world.editor.__content, "previousButton").visible)
        }

        function test_loadWhileHiddenUpdatesAll() {
            var world = makeWorld({ editorVisible: false })
            var a = world.makeEnemy({ speed: 10 })
            var b = world.makeEnemy({ speed: 20 })
            compare(world.editor.state, "")
            compare(b.speed, 10)
            world.editor.loadAllComponentsFromJSON({ "Enemy": { "speed": 42 } })
            compare(a.speed, 42)
            compare(b.speed, 42)
            compare(world.editor.__registry.controls.length, 0)

            // Shown later, the editor makes the controls and binds the waiting instances.
            world.editorVisible = true
            tryVerify(function () { return world.editor.__registry.controls.length === 1 }, 20000)
            var slider = findChild(controlOf(world.editor, "speed"), "control")
            compare(slider.value, 42)
            dragSlider(slider, 0.2)
            verify(a.speed < 42)
            compare(b.speed, a.speed)
        }

        function test_listPlusCopiesSelected() {
            var world = makeWorld({ enemyProperties: { "waves": {} } })
            var enemy = world.makeEnemy()
            waitForControls(world)
            var list = controlOf(world.editor, "waves")
            var second = findChild(list, "element_1")
            verify(second)
            compare(findChild(second, "title").text, "Item 1")
            mouseClick(findChild(second, "title"))
            compare(list.selectedIndex, 1)
            verify(Qt.colorEqual(second.color, "red"))
            verify(Qt.colorEqual(findChild(list, "element_0").color, "blue"))
            mouseClick(findChild(list, "addButton"))
            compare(enemy.waves.length, 3)
            compare(enemy.waves[2], { "count": 5, "delay": 2 })
            tryVerify(function () { return findChild(list, "element_2") !== null }, 20000)

            mouseClick(findChild(list, "upButton"))
            compare(list.selectedIndex, 0)
            compare(enemy.waves[0], { "count": 5, "delay": 2 })
            mouseClick(findChild(list, "removeButton"))
            compare(enemy.waves, [{ "count": 3, "delay": 1.5 }, { "count": 5, "delay": 2 }])
            tryVerify(function () { return findChild(list, "element_2") === null }, 20000)
        }

        function test_controlPerType_data() {
            return [
                { tag: "boolean", name: "angry", child: "control" },
                { tag: "number", name: "speed", child: "control" },
                { tag: "point", name: "spawn", child: "control_y" },
                { tag: "url", name: "skin", child: "image" },
                { tag: "color", name: "tint", child: "control" },
                { tag: "string", name: "title", child: "control" },
                { tag: "list", name: "waves", child: "addButton" }
            ]
        }

        function test_controlPerType(data) {
            var properties = {}
            properties[data.name] = {}
            var world = makeWorld({ enemyProperties: properties })
            world.makeEnemy()
            waitForControls(world)
            verify(findChild(controlOf(world.editor, data.name), data.child))
        }

        function test_typeListSwitchesType() {
            var world = makeWorld()
            var enemy = world.makeEnemy()
            world.manager.createEntityFromComponent(world.tower)
            waitForControls(world)
            var editor = world.editor
            compare(editor.__types, ["Enemy", "Tower"])
            compare(findChild(editor.__content, "headerTitle").text, "Enemy")
            var typeList = findChild(editor.__content, "typeList")
            verify(!typeList.visible)
            mouseClick(findChild(editor.__content, "header"))
            verify(typeList.visible)
            mouseClick(findChild(typeList, "type_Tower"))
            compare(editor.currentEditableType, "Tower")
            verify(!typeList.visible)
            compare(editor.currentGroup, "Tower")
            compare(findChild(editor.__content, "headerTitle").text, "Defence tower")
            verify(controlOf(editor, "range").visible)
            verify(!controlOf(editor, "speed").visible)
            // Each type has a group of its own, and the buttons lead to the other type's group
            // only when it shows something.
            verify(!findChild(editor.__content, "nextButton").visible)
        }

        function test_editableTypesFilter() {
            var world = makeWorld({ editableTypes: ["Tower"] })
            var enemy = world.makeEnemy()
            world.manager.createEntityFromComponent(world.tower)
            waitForControls(world)
            compare(world.editor.__types, ["Tower"])
            compare(controlsOf(world.editor), ["range"])
        }

        function test_pressAndReleaseSignals() {
            var world = makeWorld()
            world.makeEnemy()
            waitForControls(world)
            var pressed = spy(world.editor, "propertyDelegatePressed")
            var released = spy(world.editor, "propertyDelegateReleased")
            dragSlider(findChild(controlOf(world.editor, "speed"), "control"), 0.5)
            compare(pressed.count, 1)
            compare(pressed.signalArguments[0][0], "speed")
            compare(released.count, 1)
        }

        function test_externalPanelAndSearch() {
            var world = makeWorld({ enemyProperties: { "speed": {}, "Looks": { "title": {} } } })
            world.makeEnemy()
            waitForControls(world)
            var editor = world.editor
            var item = editor.addItemsToExternalGroupPanel("Tools", Qt.resolvedUrl("ExternalPanelItem.qml"))
            verify(item)
            compare(item.parent.groupName, "Tools")
            verify(!item.visible)
            editor.searchAndDisplayHeaderGroup("Tools")
            compare(editor.currentGroup, "Tools")
            verify(item.visible)
            compare(item.mapToItem(root, 0, 0).x, 250)
            mouseClick(findChild(editor.__content, "nextButton"))
            compare(editor.currentGroup, "Enemy")
            verify(editor.addItemsToExternalGroupPanel("Tools", Qt.resolvedUrl("Missing.qml")) === null)
        }

        function test_customTypeDelegate() {
            var world = makeWorld({ enemyProperties: { "area": {} },
                                    customTypes: { "QRectF": Qt.resolvedUrl("RectDelegate.qml") } })
            var enemy = world.makeEnemy()
            enemy.area = Qt.rect(0, 0, 30, 5)
            waitForControls(world)
            compare(findChild(controlOf(world.editor, "area"), "rectWidth").text, "30")
        }

        function test_unknownTypeGetsNoControl() {
            var world = makeWorld({ enemyProperties: { "area": {}, "speed": {} } })
            world.makeEnemy()
            waitForControls(world)
            compare(controlsOf(world.editor), ["speed"])
        }

        function test_pointAndColorControlsWrite() {
            var world = makeWorld({ enemyProperties: { "spawn": {}, "tint": { "showAlpha": false } } })
            var enemy = world.makeEnemy()
            waitForControls(world)
            var y = findChild(controlOf(world.editor, "spawn"), "control_y")
            dragSlider(y, 0.5)
            verify(enemy.spawn.y > 2)
            compare(enemy.spawn.x, 1)

            var picker = findChild(controlOf(world.editor, "tint"), "control")
            compare(picker.hue, 0)
            compare(picker.saturation, 1)
            compare(picker.lightness, 0.5)
            verify(!findChild(picker, "slider_alpha").parent.visible)
            var lightness = findChild(picker, "slider_lightness")
            dragSlider(lightness, 0.95)
            verify(enemy.tint.hslLightness > 0.8)
            compare(enemy.tint.hslHue, 0)
        }

        // Loaded values reach the colour picker: its sliders start from the loaded colour, so
        // that moving one keeps it.
        function test_colorControlFollowsLoadedValues() {
            var world = makeWorld({ enemyProperties: { "tint": {} } })
            var enemy = world.makeEnemy()
            waitForControls(world)
            var control = controlOf(world.editor, "tint")
            var picker = findChild(control, "control")
            world.editor.loadAllComponentsFromJSON({ "Enemy": { "tint": "#00ff00" } })
            verify(Qt.colorEqual(enemy.tint, "#00ff00"))
            compare(String(control.modelWrite), "#00ff00")
            verify(Qt.colorEqual(findChild(picker, "preview").color, "#00ff00"))
            fuzzyCompare(picker.hue, 1 / 3, 0.01)
            compare(picker.lightness, 0.5)

            dragSlider(findChild(picker, "slider_lightness"), 0.25)
            verify(enemy.tint.hslLightness < 0.4)
            fuzzyCompare(enemy.tint.hslHue, 1 / 3, 0.01)
        }

        // The values of a load right after the instances arrived, before the editor made
        // their type's master, reach the instances and the controls at once.
        function test_loadRightAfterTheInstancesArrive() {
            var world = makeWorld()
            var a = world.makeEnemy()
            var b = world.makeEnemy()
            compare(world.editor.state, "loading")
            world.editor.loadAllComponentsFromJSON({ "Enemy": { "speed": 42 } })
            compare(world.editor.state, "")
            compare(a.speed, 42)
            compare(b.speed, 42)
            waitForControls(world)
            compare(findChild(controlOf(world.editor, "speed"), "control").value, 42)
            compare(a.speed, 42)
            compare(world.editor.saveAllComponentsToJSON(), { "Enemy": { "speed": 42 } })
        }

        // Values loaded for a type the editor has not seen yet wait for its first instance.
        function test_loadBeforeTheTypeArrives() {
            var world = makeWorld()
            world.editor.loadAllComponentsFromJSON({ "Enemy": { "speed": 37 } })
            var enemy = world.makeEnemy()
            waitForControls(world)
            compare(enemy.speed, 37)
            compare(findChild(controlOf(world.editor, "speed"), "control").value, 37)
        }

        // Turning the mouse wheel over the panel's sliders scrolls the panel and changes no
        // value; a slider the user pressed takes the wheel.
        function test_wheelScrollsThePanel() {
            var world = makeWorld({ enemyProperties: { "waves": {} } })
            var waves = []
            for (var i = 0; i < 8; ++i)
                waves.push({ "count": 5, "delay": 2 })
            var enemy = world.makeEnemy({ waves: waves })
            waitForControls(world)
            var list = controlOf(world.editor, "waves")
            tryVerify(function () { return findChild(list, "element_7") !== null }, 20000)
            var scroller = findChild(world.editor.__content, "panelScroller")
            verify(scroller)
            var flickable = scroller.flickableItem
            tryVerify(function () { return flickable.contentHeight > scroller.height }, 20000)
            compare(flickable.contentY, 0)

            var count = findChild(findChild(list, "element_0"), "field_count")
            var at = count.mapToItem(world, count.width / 2, count.height / 2)
            for (var step = 0; step < 10; ++step)
                mouseWheel(world, at.x, at.y, 0, -120)
            compare(enemy.waves, waves)
            verify(flickable.contentY > 0)

            // Pressed, the slider under the pointer is the user's: the wheel moves it.
            flickable.contentY = 0
            mouseClick(count)
            var taken = enemy.waves[0].count
            var scrolled = flickable.contentY
            mouseWheel(count, count.width / 2, count.height / 2, 0, -120)
            verify(enemy.waves[0].count !== taken)
            compare(flickable.contentY, scrolled)
        }

        function test_storedDataChangesOnlyEditableValues() {
            var world = makeWorld()
            var enemy = world.makeEnemy()
            waitForControls(world)
            world.editor.loadAllComponentsFromJSON({ "Enemy": { "speed": 5, "visible": false,
                                                                "entityId": "x" } })
            compare(enemy.speed, 5)
            verify(enemy.visible)
            compare(enemy.entityId, "enemy_0")
        }

        function test_urlsRelativeToTheFile() {
            var world = makeWorld({ enemyProperties: { "skin": {} } })
            var enemy = world.makeEnemy()
            waitForControls(world)
            compare(world.editor.saveAllComponentsToJSON(), { "Enemy": { "skin": "skins/grunt.png" } })
            world.editor.loadAllComponentsFromJSON({ "Enemy": { "skin": "skins/boss.png" } })
            compare(String(enemy.skin), Qt.resolvedUrl("skins/boss.png"))
        }

        function test_textureThumbnailChooses() {
            var world = makeWorld({ enemyProperties: { "skin": {} } })
            var enemy = world.makeEnemy()
            waitForControls(world)
            var chooser = controlOf(world.editor, "skin")
            var thumbnail = findChild(chooser, "thumbnail_boss.png")
            verify(findChild(chooser, "thumbnail_grunt.png"))
            compare(thumbnail.width, 64)
            compare(thumbnail.height, 64)
            mouseClick(thumbnail)
            compare(String(enemy.skin), Qt.resolvedUrl("skins/boss.png"))
            compare(world.editor.saveAllComponentsToJSON(), { "Enemy": { "skin": "skins/boss.png" } })
        }

        function test_lastInstanceReleasesType() {
            var world = makeWorld({ enemyKeptInMemory: false })
            var enemy = world.makeEnemy()
            waitForControls(world)
            compare(world.editor.__types, ["Enemy"])
            enemy.removeEntity()
            tryCompare(world.editor, "__types", [], 20000)
            compare(world.editor.__registry.controls.length, 0)
            compare(world.editor.currentEditableType, "")
        }

        function test_renameAndItemFiles() {
            var world = makeWorld()
            var enemy = world.makeEnemy({ speed: 7 })
            waitForControls(world)
            var folder = fileUtils.defaultWritablePath().replace(/\/*$/, "/") + "editor/"
            verify(world.editor.saveItem(folder, "Enemy", "Boss"))
            compare(world.editor.currentEditableType, "Boss")
            compare(world.editor.__types, ["Boss"])
            compare(JSON.parse(fileUtils.readFile(folder + "Boss.json")), { "Boss": { "speed": 7 } })

            verify(world.editor.saveAllComponentsToJSONFile(folder, "all"))
            enemy.speed = 30
            world.editor.loadAllComponentsFromJSONFile(folder, "all")
            compare(enemy.speed, 7)
            fileUtils.removeDir(folder)
        }

        // The editable values travel with a level.
        function test_levelKeepsEditableValues() {
            var world = makeWorld()
            var levels = world.levels
            levels.createNewLevel({ levelMetaData: { levelName: "Tuned" } })
            world.makeEnemy({ x: 40 })
            waitForControls(world)
            world.editor.loadAllComponentsFromJSON({ "Enemy": { "speed": 33 } })
            levels.saveCurrentLevel({})
            compare(levels.currentLevelData.editableComponentData, { "Enemy": { "speed": 33 } })
            var meta = levels.currentLevelData.levelMetaData

            levels.createNewLevel({ levelMetaData: { levelName: "Other" } })
            var fresh = world.makeEnemy()
            world.editor.loadAllComponentsFromJSON({ "Enemy": { "speed": 1 } })
            compare(fresh.speed, 1)
            levels.loadSingleLevel(meta)
            var enemies = world.manager.getEntityArrayByType("enemy")
            compare(enemies.length, 1)
            compare(enemies[0].x, 40)
            tryCompare(enemies[0], "speed", 33, 20000)
            levels.clearAllLevels()
        }
    }
}
