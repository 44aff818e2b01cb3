import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// Levels as a game makes them: created, saved, loaded from their stores, removed, exported and
// read back, with QML level bases and the entity manager's entities.
Item {
    id: root
    width: 400
    height: 300

    Component {
        id: worldComponent
        LevelWorld {}
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    // The author store's database, as a second Storage of the same name reaches it.
    Storage {
        id: authorDatabase
        databaseName: "authorGenerated"
    }

    TestCase {
        name: "LevelEditor"
        when: windowShown

        function makeWorld(properties) {
            var world = createTemporaryObject(worldComponent, root, properties || {})
            verify(world)
            world.editor.clearAllLevels()
            return world
        }

        function spy(target, signalName) {
            return createTemporaryObject(spyComponent, root, { target: target,
                                                               signalName: signalName })
        }

        function ids(manager, type) {
            return manager.getEntityArrayByType(type).map(function (e) { return e.entityId })
        }

        function exportFolder() {
            return fileUtils.defaultWritablePath().replace(/\/*$/, "/")
        }

        function init() {
            var files = fileUtils.listFiles(exportFolder(), ["*.json"])
            for (var i = 0; i < files.length; ++i)
                fileUtils.removeFile(exportFolder() + files[i])
        }

        function test_saveTwiceKeepsIdAndCreationTime() {
            var world = makeWorld()
            var editor = world.editor
            var saved = spy(editor, "saveLevelFinished")
            editor.createNewLevel({})
            world.manager.createEntityFromComponentWithProperties(world.box, { x: 5, y: 6 })
            editor.saveCurrentLevel({})
            compare(saved.count, 1)
            var first = editor.currentLevelData.levelMetaData
            compare(first.levelName, "DefaultLevelName")
            compare(editor.currentLevelName, "DefaultLevelName")
            compare(first.storageLocation, "authorGenerated")
            verify(first.levelId >= 1 && first.levelId <= 10001)
            verify(first.creationTime !== undefined)

            world.manager.createEntityFromComponentWithProperties(world.box, { x: 50 })
            editor.saveCurrentLevel({ levelMetaData: { description: "two boxes" } })
            compare(saved.count, 2)
            var second = editor.currentLevelData.levelMetaData
            compare(second.levelId, first.levelId)
            compare(second.creationTime, first.creationTime)
            compare(second.description, "two boxes")
            compare(editor.authorGeneratedLevels.length, 1)
            compare(Object.keys(authorDatabase.getValue(String(first.levelId)).entityData).length, 2)
        }

        function test_savedLevelLoadsItsEntities() {
            var world = makeWorld()
            var editor = world.editor
            editor.createNewLevel({ levelMetaData: { levelName: "Boxes" } })
            world.manager.createEntityFromComponentWithProperties(world.box, { x: 5, y: 6 })
            editor.saveCurrentLevel({})
            var meta = editor.currentLevelData.levelMetaData

            editor.createNewLevel({ levelMetaData: { levelName: "Empty" } })
            // A new level clears the scene.
            compare(ids(world.manager, "box"), [])
            var loadedSpy = spy(editor, "loadLevelFinished")
            editor.loadSingleLevel(meta)
            compare(loadedSpy.count, 1)
            compare(ids(world.manager, "box"), ["box_0"])
            compare(world.manager.getEntityById("box_0").x, 5)
            compare(world.manager.getEntityById("box_0").y, 6)
            compare(editor.currentLevelName, "Boxes")
            compare(editor.levelData.levelMetaData.levelName, "Boxes")
        }

        // Loading a level leaves exactly its stored entities, also when it is the current level
        // (right after saving it, or loaded a second time, as a click on the level list does);
        // the entities its QML base declares stay the same objects.
        function test_loadingTheCurrentLevel_data() {
            return [
                { tag: "right after saving it", loads: ["A"], ids: ["box_0", "box_1", "box_2"] },
                { tag: "after itself", loads: ["A", "A"], ids: ["box_0", "box_1", "box_2"] },
                { tag: "after another level", loads: ["B", "A"], ids: ["box_0", "box_1", "box_2"] },
                { tag: "with a QML base, right after saving it", base: "castle", loads: ["A"],
                  ids: ["castleGate", "box_1", "box_2"] },
                { tag: "with a QML base, after itself", base: "castle", loads: ["A", "A"],
                  ids: ["castleGate", "box_1", "box_2"] }
            ]
        }

        function test_loadingTheCurrentLevel(data) {
            var world = makeWorld()
            var editor = world.editor
            var manager = world.manager
            editor.createNewLevel({ levelMetaData: { levelName: "B" } })
            editor.saveCurrentLevel({})
            var meta = { levelName: "A" }
            if (data.base)
                meta.levelBaseName = data.base
            editor.createNewLevel({ levelMetaData: meta })
            var gate = manager.getEntityById("castleGate")
            var made = data.base ? 2 : 3
            for (var i = 0; i < made; ++i)
                manager.createEntityFromComponentWithProperties(world.box, { x: 10 * i, y: 5 })
            editor.saveCurrentLevel({ levelMetaData: { levelName: "A" } })
            compare(ids(manager, "box"), data.ids)

            var loaded = spy(editor, "loadLevelFinished")
            for (var l = 0; l < data.loads.length; ++l) {
                var entry = editor.authorGeneratedLevels.filter(function (level) {
                    return level.levelName === data.loads[l]
                })[0]
                editor.loadSingleLevel(entry)
            }
            compare(loaded.count, data.loads.length)
            compare(editor.currentLevelName, "A")
            compare(ids(manager, "box").sort(), data.ids.slice().sort())
            compare(manager.getEntityById("box_2").x, data.base ? 10 : 20)
            if (data.base)
                compare(manager.getEntityById("castleGate"), gate)
        }

        function test_duplicateGetsNewIdAndKeepsEntities() {
            var world = makeWorld()
            var editor = world.editor
            editor.createNewLevel({ levelMetaData: { levelName: "Original" } })
            world.manager.createEntityFromComponentWithProperties(world.box, { x: 7 })
            editor.saveCurrentLevel({})
            var original = editor.currentLevelId
            var newLevel = spy(editor, "newLevelFinished")
            editor.duplicateCurrentLevel({ levelMetaData: { levelName: "Copy" } })
            compare(newLevel.count, 1)
            compare(newLevel.signalArguments[0][0], false)
            verify(editor.currentLevelId !== original)
            compare(editor.currentLevelName, "Copy")
            compare(ids(world.manager, "box"), ["box_0"])
            compare(Object.keys(editor.currentLevelData.entityData), ["box_0"])
            compare(editor.authorGeneratedLevels.length, 2)
        }

        // The base named in levelBaseNameToUrlMap, or by a URL relative to the file that
        // declares the editor.
        function test_qmlLevelCreatesNoEntities_data() {
            return [
                { tag: "by name", meta: { levelId: 1, levelName: "Castle", levelBaseName: "castle" } },
                { tag: "by relative URL", meta: { levelId: 1, levelName: "Castle",
                                                  levelBaseUrl: "CastleLevel.qml" } }
            ]
        }

        function test_qmlLevelCreatesNoEntities(data) {
            var world = makeWorld({ qmlLevels: [{
                levelMetaData: data.meta,
                entityData: { stray: { entityId: "stray", entityType: "ball", x: 1, y: 1 } }
            }] })
            var editor = world.editor
            compare(editor.applicationQMLLevels.length, 1)
            editor.loadSingleLevel(editor.applicationQMLLevels[0])
            verify(world.loader.loadedLevel)
            compare(ids(world.manager, "ball"), [])
            compare(ids(world.manager, "box"), ["castleGate"])
            compare(editor.currentLevelStorageLocation, "applicationQML")
            compare(world.loader.loadedLevel.levelData.levelMetaData.levelName, "Castle")
            compare(world.loader.loadedLevel.log, ["loaded"])

            // The same base with the same meta data keeps the entities it declares.
            var gate = world.manager.getEntityById("castleGate")
            editor.loadSingleLevel(editor.applicationQMLLevels[0])
            compare(world.manager.getEntityById("castleGate"), gate)
        }

        function test_levelBaseDataFillsSave() {
            var world = makeWorld({ qmlLevels: [{
                levelMetaData: { levelId: 1, levelName: "Castle", levelBaseName: "castle" } }] })
            var editor = world.editor
            editor.loadSingleLevel(editor.applicationQMLLevels[0])
            var base = world.loader.loadedLevel
            base.levelData.customData = { towers: 3 }
            editor.saveCurrentLevel({ customData: { score: 1 } })
            compare(base.log[base.log.length - 2], "aboutToBeSaved")
            compare(editor.currentLevelData.customData, { score: 1, towers: 3 })
            compare(editor.currentLevelStorageLocation, "authorGenerated")
            verify(editor.currentLevelData.entityData.castleGate)
        }

        function test_removeCurrentLevel_data() {
            return [
                { tag: "none current", setup: "none", code: 3 },
                { tag: "an application QML level", setup: "qml", code: 4 },
                { tag: "an application JSON level", setup: "json", code: 4 },
                { tag: "an author level", setup: "author", code: 0 }
            ]
        }

        function test_removeCurrentLevel(data) {
            var file = exportFolder() + "Imported.json"
            verify(fileUtils.writeFile(file, JSON.stringify({
                levelMetaData: { levelId: 9, levelName: "Imported" } })))
            var world = makeWorld({ jsonDirectory: exportFolder(), qmlLevels: [{
                levelMetaData: { levelId: 1, levelName: "Castle", levelBaseName: "castle" } }] })
            var editor = world.editor
            if (data.setup === "qml")
                editor.loadSingleLevel(editor.applicationQMLLevels[0])
            else if (data.setup === "json")
                editor.loadSingleLevel(editor.applicationJSONLevels[0])
            else if (data.setup === "author")
                editor.saveCurrentLevel({ levelMetaData: { levelName: "Mine" } })
            var errors = spy(editor, "levelError")
            var removed = spy(editor, "removeLevelFinished")
            editor.removeCurrentLevel()
            if (data.code === 0) {
                compare(errors.count, 0)
                compare(removed.count, 1)
                compare(removed.signalArguments[0][0], "Mine")
                compare(editor.authorGeneratedLevels.length, 0)
                compare(editor.currentLevelId, undefined)
                return
            }
            compare(removed.count, 0)
            compare(errors.count, 1)
            compare(errors.signalArguments[0][0].code, data.code)
            compare(errors.signalArguments[0][0].requestType, "removeCurrentLevel")
            compare(editor.applicationQMLLevels.length, 1)
            compare(editor.applicationJSONLevels.length, 1)
        }

        function test_exportAndImportRoundTrip() {
            var world = makeWorld()
            var editor = world.editor
            world.manager.createEntityFromComponentWithProperties(world.box, { x: 11, y: 12 })
            world.manager.createEntityFromEntityTypeAndVariationType({ entityType: "ball", x: 30 })
            editor.saveCurrentLevel({ levelMetaData: { levelName: "Round Trip" },
                                      customData: { lives: 3 } })
            var exported = spy(editor, "exportLevelAsFileFinished")
            editor.exportLevelAsFile()
            compare(exported.count, 1)
            var text = fileUtils.readFile(exportFolder() + "Round Trip.json")
            compare(JSON.parse(text), editor.currentLevelData)

            var reader = makeWorld({ jsonDirectory: exportFolder() })
            compare(reader.editor.applicationJSONLevels.length, 1)
            var meta = reader.editor.applicationJSONLevels[0]
            compare(meta.levelName, "Round Trip")
            compare(meta.storageLocation, "applicationJSON")
            reader.editor.loadSingleLevel(meta)
            compare(ids(reader.manager, "box"), ["box_0"])
            compare(reader.manager.getEntityById("box_0").x, 11)
            compare(reader.manager.getEntityById("box_0").y, 12)
            compare(ids(reader.manager, "ball"), ["ball_1"])
            compare(reader.editor.currentLevelData.customData, { lives: 3 })
        }

        // An application level saved as an author level becomes a level of its own: it never
        // replaces the author level that happens to have the same id.
        function test_applicationLevelSavedAsNewAuthorLevel() {
            var world = makeWorld()
            world.editor.createNewLevel({ levelMetaData: { levelName: "Mine" } })
            world.manager.createEntityFromComponentWithProperties(world.box, { x: 3 })
            world.editor.saveCurrentLevel({})
            var mine = world.editor.currentLevelId
            var mineData = authorDatabase.getValue(String(mine))
            verify(fileUtils.writeFile(exportFolder() + "Shipped.json", JSON.stringify({
                levelMetaData: { levelId: mine, levelName: "Shipped" } })))

            var shipped = createTemporaryObject(worldComponent, root, { jsonDirectory: exportFolder() })
            var editor = shipped.editor
            compare(editor.applicationJSONLevels.length, 1)
            editor.loadSingleLevel(editor.applicationJSONLevels[0])
            compare(editor.currentLevelId, mine)
            editor.saveCurrentLevel({})
            verify(editor.currentLevelId !== mine)
            compare(editor.currentLevelName, "Shipped")
            compare(editor.currentLevelStorageLocation, "authorGenerated")
            compare(editor.authorGeneratedLevels.length, 2)
            compare(authorDatabase.getValue(String(mine)), mineData)
            // Saved again, it keeps its new id.
            var copy = editor.currentLevelId
            editor.saveCurrentLevel({})
            compare(editor.currentLevelId, copy)
            compare(editor.authorGeneratedLevels.length, 2)
        }

        function test_exportRefusesPathNames_data() {
            return [
                { tag: "empty", name: "" },
                { tag: "dot dot", name: ".." },
                { tag: "dot", name: "." },
                { tag: "a parent path", name: "../escaped" },
                { tag: "a sub-folder", name: "sub/level" },
                { tag: "an absolute path", name: "/tmp/level" },
                { tag: "a backslash", name: "..\\escaped" }
            ]
        }

        function test_exportRefusesPathNames(data) {
            var world = makeWorld()
            var editor = world.editor
            editor.saveCurrentLevel({ levelMetaData: { levelName: data.name } })
            var errors = spy(editor, "levelError")
            var exported = spy(editor, "exportLevelAsFileFinished")
            editor.exportLevelAsFile(data.name)
            compare(exported.count, 0)
            compare(errors.count, 1)
            compare(errors.signalArguments[0][0].code, 2)
            compare(errors.signalArguments[0][0].message,
                    "Error at saving level as file with filename" + data.name)
            verify(!fileUtils.existsFileWithoutAdoptions(exportFolder() + "../escaped.json"))
            verify(!fileUtils.existsFileWithoutAdoptions(exportFolder() + "sub/level.json"))
            verify(!fileUtils.existsFileWithoutAdoptions("/tmp/level.json"))
            compare(fileUtils.listFiles(exportFolder(), ["*.json"]), [])
        }

        function test_nearlyFullIdSpaceTerminates() {
            var world = makeWorld()
            var editor = world.editor
            var list = []
            for (var id = 1; id <= 10001; ++id) {
                if (id !== 777)
                    list.push({ levelId: id, levelName: "L" + id })
            }
            authorDatabase.setValue("levels", list)
            editor.loadAllLevelsFromStorageLocation("authorGenerated")
            compare(editor.authorGeneratedLevels.length, 10000)
            editor.createNewLevel({ levelMetaData: { levelName: "Last" } })
            editor.saveCurrentLevel({})
            compare(editor.currentLevelId, 777)

            var errors = spy(editor, "levelError")
            editor.createNewLevel({ levelMetaData: { levelName: "One too many" } })
            editor.saveCurrentLevel({})
            compare(errors.count, 1)
            compare(errors.signalArguments[0][0].code, 6)
            compare(editor.authorGeneratedLevels.length, 10001)
            compare(editor.currentLevelId, undefined)
            editor.clearAllLevels()
        }

        // Stored levels that are not level data: each is reported, loads nothing and leaves
        // the current level and the scene as they were.
        function test_invalidLevelLoadsNothing_data() {
            return [
                { tag: "a text", level: "not a level" },
                { tag: "a list", level: [1, 2] },
                { tag: "entity data that is a list", level: { levelMetaData: {}, entityData: [] } },
                { tag: "an unknown entity type", level: { levelMetaData: { levelName: "Bad" },
                      entityData: { a: { entityType: "box", x: 1 },
                                    b: { entityType: "dragon", x: 2 } } } },
                { tag: "an entity without a type", level: { levelMetaData: {},
                      entityData: { a: { x: 1 } } } },
                { tag: "a remote level base", level: { levelMetaData: {
                      levelBaseUrl: "http://127.0.0.1:9/Evil.qml" } } },
                { tag: "a scheme-relative level base", level: { levelMetaData: {
                      levelBaseUrl: "//127.0.0.1/Evil.qml" } } }
            ]
        }

        function test_invalidLevelLoadsNothing(data) {
            var world = makeWorld()
            var editor = world.editor
            world.manager.createEntityFromComponentWithProperties(world.box, { x: 3 })
            editor.saveCurrentLevel({ levelMetaData: { levelName: "Good" } })
            var good = editor.currentLevelId
            var goodData = authorDatabase.getValue(String(good))

            var list = authorDatabase.getValue("levels")
            list.push({ levelId: 5000, levelName: "Bad", storageLocation: "authorGenerated" })
            authorDatabase.setValue("levels", list)
            authorDatabase.setValue("5000", data.level)
            editor.loadAllLevelsFromStorageLocation("authorGenerated")

            var errors = spy(editor, "levelError")
            var loaded = spy(editor, "loadLevelFinished")
            editor.loadSingleLevel({ levelId: 5000, storageLocation: "authorGenerated" })
            compare(loaded.count, 0)
            compare(errors.count, 1)
            compare(errors.signalArguments[0][0].code, 5)
            compare(editor.currentLevelId, good)
            compare(ids(world.manager, "box"), ["box_0"])
            compare(String(world.loader.levelSource), "")

            editor.saveCurrentLevel({})
            compare(editor.currentLevelId, good)
            compare(authorDatabase.getValue("5000"), data.level)
            compare(authorDatabase.getValue(String(good)).entityData, goodData.entityData)
        }

        function test_invalidJsonFilesAreSkipped() {
            verify(fileUtils.writeFile(exportFolder() + "broken.json", "{ not json"))
            verify(fileUtils.writeFile(exportFolder() + "list.json", "[1, 2]"))
            verify(fileUtils.writeFile(exportFolder() + "good.json", JSON.stringify({
                levelMetaData: { levelName: "Good" } })))
            var world = makeWorld({ jsonDirectory: exportFolder() })
            compare(world.editor.applicationJSONLevels.length, 1)
            compare(world.editor.applicationJSONLevels[0].levelName, "Good")
        }

        function test_unknownLocation() {
            var world = makeWorld()
            var finished = spy(world.editor, "loadAllLevelsFromStorageLocationFinished")
            world.editor.loadAllLevelsFromStorageLocation("nowhere")
            compare(finished.count, 0)
            world.editor.loadAllLevelsFromStorageLocation("userGenerated")
            compare(finished.count, 1)
            compare(finished.signalArguments[0][1], [])
        }
    }
}
