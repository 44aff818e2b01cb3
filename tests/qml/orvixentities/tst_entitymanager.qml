import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// Entities and their manager, as a game uses them: created from components, URLs and types,
// found, pooled, removed and exported.
Item {
    id: root
    width: 400
    height: 300

    Component {
        id: worldComponent
        EntityWorld {}
    }

    Component {
        id: signalSpy
        SignalSpy {}
    }

    Component {
        id: staticWorldComponent
        Item {
            property alias manager: entityManager
            property alias loader: loader
            EntityManager {
                id: entityManager
                entityContainer: loader
            }
            Loader {
                id: loader
                active: false
                sourceComponent: Item {
                    EntityBase { entityType: "tree" }
                    EntityBase { entityType: "tree" }
                    EntityBase { entityId: "gate"; entityType: "door" }
                }
            }
        }
    }

    TestCase {
        name: "EntityManager"
        when: windowShown

        function makeWorld() {
            return createTemporaryObject(worldComponent, root)
        }

        function liveIds(manager, type) {
            return manager.getEntityArrayByType(type).map(function (entity) {
                return entity.entityId
            })
        }

        // Each step: ["box", properties] creates from the box component, ["crate", properties]
        // from the crate file's URL, ["type", properties] by entity and variation type,
        // ["remove", id] removes one, ["removeType", [types]] removes by type,
        // ["removeAll"] removes all, ["removeLast"] removes the last added.
        // 200 characters with the one in the middle given.
        function longId(middle) {
            var side = new Array(100).join("x")
            return side + middle + side
        }

        function test_ids_data() {
            return [
                { tag: "three boxes", steps: [["box"], ["box"], ["box"]],
                  created: ["box_0", "box_1", "box_2"], live: ["box_0", "box_1", "box_2"] },
                { tag: "the count, not a counter", steps: [["box"], ["box"], ["box"],
                                                           ["remove", "box_1"], ["box"]],
                  created: ["box_0", "box_1", "box_2", "box_2_"],
                  live: ["box_0", "box_2", "box_2_"] },
                { tag: "a given id twice", steps: [["box", { entityId: "hero" }],
                                                   ["box", { entityId: "hero" }]],
                  created: ["hero", "hero_"], live: ["hero", "hero_"] },
                { tag: "a given id that a generated one takes",
                  steps: [["box", { entityId: "box_1" }], ["box"], ["box"]],
                  created: ["box_1", "box_1_", "box_2"], live: ["box_1", "box_1_", "box_2"] },
                { tag: "a variation", steps: [["box", { variationType: "red" }],
                                              ["box", { variationType: "red" }]],
                  created: ["box_red_0", "box_red_1"], live: ["box_red_0", "box_red_1"] },
                { tag: "by type", steps: [["box"], ["type", { entityType: "box" }]],
                  created: ["box_0", "box_1"], live: ["box_0", "box_1"] },
                { tag: "by an unknown type", steps: [["type", { entityType: "tower" }]],
                  created: [undefined], live: [] },
                { tag: "without a type", steps: [["box"], ["type", {}]],
                  created: ["box_0", undefined], live: ["box_0"] },
                { tag: "from a URL", steps: [["crate"], ["crate", { entityId: "c" }]],
                  created: ["crate_0", "c"], live: [] },
                { tag: "an unknown id", steps: [["box"], ["remove", "box_7"]],
                  created: ["box_0"], live: ["box_0"] },
                { tag: "the last added", steps: [["box"], ["box"], ["removeLast"], ["box"]],
                  created: ["box_0", "box_1", "box_1"], live: ["box_0", "box_1"] },
                { tag: "by type filter", steps: [["box"], ["crate"], ["box"],
                                                 ["removeType", ["box"]], ["box"]],
                  created: ["box_0", "crate_1", "box_2", "box_1"], live: ["box_1"] },
                { tag: "all", steps: [["box"], ["box", { variationType: "red" }],
                                      ["removeAll"], ["box"]],
                  created: ["box_0", "box_red_1", "box_0"], live: ["box_0"] },
                // Ids hash on their ends; ids alike there are still told apart whole.
                { tag: "long ids alike at both ends",
                  steps: [["box", { entityId: longId("a") }], ["box", { entityId: longId("b") }],
                          ["remove", longId("a")]],
                  created: [longId("a"), longId("b")], live: [longId("b")] },
                { tag: "protected from removal",
                  steps: [["box", { preventFromRemovalFromEntityManager: true }], ["box"],
                          ["removeAll"], ["remove", "box_0"], ["removeType", ["box"]]],
                  created: ["box_0", "box_1"], live: ["box_0"] }
            ]
        }

        function test_ids(data) {
            var world = makeWorld()
            var manager = world.manager
            var crateUrl = Qt.resolvedUrl("EntityCrate.qml")
            var created = []
            for (var i = 0; i < data.steps.length; ++i) {
                var step = data.steps[i]
                var properties = step[1] !== undefined ? step[1] : {}
                if (step[0] === "box")
                    created.push(manager.createEntityFromComponentWithProperties(world.box, properties))
                else if (step[0] === "crate")
                    created.push(manager.createEntityFromUrlWithProperties(crateUrl, properties))
                else if (step[0] === "type")
                    created.push(manager.createEntityFromEntityTypeAndVariationType(properties))
                else if (step[0] === "remove")
                    manager.removeEntityById(step[1])
                else if (step[0] === "removeType")
                    manager.removeEntitiesByFilter(step[1])
                else if (step[0] === "removeAll")
                    manager.removeAllEntities()
                else if (step[0] === "removeLast")
                    manager.removeLastAddedEntity()
            }
            compare(created, data.created)
            compare(liveIds(manager, "box"), data.live)
            // Every live entity is found by its id, under that object name, in the container.
            var live = manager.getEntityArrayByType("box")
            for (var j = 0; j < live.length; ++j) {
                compare(manager.getEntityById(live[j].entityId), live[j])
                compare(live[j].objectName, live[j].entityId)
                compare(live[j].parent, world.container)
            }
            // Removed entities are destroyed (nothing is pooled here).
            tryVerify(function () { return world.container.children.length === live.length
                                    + manager.getEntityArrayByType("crate").length })
        }

        // Properties that are not an object create no entity, with a warning.
        function test_propertiesNotAnObject_data() {
            return [
                { tag: "a 1 MB string", value: new Array(1024 * 1024 + 1).join("x"),
                  shown: "string" },
                { tag: "an array", value: [1, 2], shown: "an array" },
                { tag: "a number", value: 7, shown: "number" },
            ]
        }

        function test_propertiesNotAnObject(data) {
            var world = makeWorld()
            var manager = world.manager
            var warning = "EntityManager: the properties of a new entity must be an object, not "
                    + data.shown + "; no entity is created"
            ignoreWarning(warning)
            compare(manager.createEntityFromComponentWithProperties(world.box, data.value),
                    undefined)
            ignoreWarning(warning)
            compare(manager.createEntityFromUrlWithProperties(Qt.resolvedUrl("EntityCrate.qml"),
                                                              data.value), undefined)
            compare(manager.getEntityArrayByType("box").length, 0)
            compare(manager.getEntityArrayByType("crate").length, 0)
        }

        function test_geometry() {
            var world = makeWorld()
            var manager = world.manager
            var id = manager.createEntityFromComponentWithProperties(world.box,
                                                                      { x: 30, y: 40, rotation: 90 })
            var entity = manager.getEntityById(id)
            waitForRendering(world)
            // The container lies at (10, 20); the entity rotates about its top-left corner.
            var topLeft = entity.mapToItem(null, 0, 0)
            compare(topLeft.x, world.mapToItem(null, 0, 0).x + 40)
            compare(topLeft.y, world.mapToItem(null, 0, 0).y + 60)
            var bottomRight = entity.mapToItem(null, entity.width, entity.height)
            compare(bottomRight.x, topLeft.x - entity.height)
            compare(bottomRight.y, topLeft.y + entity.width)
        }

        function test_poolReuse() {
            var world = makeWorld()
            var manager = world.manager
            manager.poolingEnabled = true
            var firstId = manager.createEntityFromComponent(world.pooledBox)
            var entity = manager.getEntityById(firstId)
            compare(firstId, "box_0")
            compare(world.signalLog, [["entityCreated", true]])
            entity.hits = 3

            world.signalLog = []
            entity.removeEntity()
            compare(world.signalLog, [["entityDestroyed", true], ["movedToPool", false]])
            verify(!entity.visible)
            compare(manager.getEntityById(firstId), undefined)
            compare(manager.getEntityArrayByType("box"), [])
            compare(manager.getPooledEntityArrayByType("box"), [entity])

            // A creation of that type hands back the same object with a new id and the given
            // properties; the game's own state stays as it was.
            world.signalLog = []
            manager.createEntityFromComponent(world.box)
            var secondId = manager.createEntityFromComponentWithProperties(world.pooledBox,
                                                                            { x: 7 })
            compare(manager.getEntityById(secondId), entity)
            compare(secondId, "box_1")
            compare(entity.entityId, "box_1")
            compare(entity.x, 7)
            compare(entity.hits, 3)
            verify(entity.visible)
            compare(world.signalLog, [["usedFromPool", false], ["entityCreated", true]])
            compare(manager.getPooledEntityArrayByType("box"), [])
            compare(manager.getLastAddedEntity(), entity)
        }

        // An entity that removes itself in its own Component.onCompleted leaves the scene once
        // it is made: destroyed, or pooled where pooling is on.
        function test_removedWhileMade_data() {
            return [ { tag: "without pooling", pooling: false },
                     { tag: "with pooling", pooling: true } ]
        }

        function test_removedWhileMade(data) {
            var world = makeWorld()
            var manager = world.manager
            manager.poolingEnabled = data.pooling
            var kept = manager.createEntityFromComponent(world.box)
            var id = manager.createEntityFromComponent(world.selfRemoving)
            compare(id, "selfremove_1")
            compare(manager.getEntityById(id), undefined)
            compare(manager.getEntityArrayByType("selfremove"), [])
            compare(manager.getEntityArrayByType("box").length, 1)
            var pooled = manager.getPooledEntityArrayByType("selfremove")
            compare(pooled.length, data.pooling ? 1 : 0)
            // Nothing of it shows in the container: only the box stays there.
            tryVerify(function () {
                var shown = []
                for (var i = 0; i < world.container.children.length; ++i) {
                    var child = world.container.children[i]
                    if (child.visible)
                        shown.push(child.entityId)
                }
                return shown.length === 1 && shown[0] === kept
            })
            // Destroyed (the engine deletes it later), or kept in the pool.
            tryVerify(function () {
                return world.container.children.length === (data.pooling ? 2 : 1)
            })
            // The manager still makes the type by name.
            verify(manager.knowsEntityType("selfremove"))
        }

        function test_poolByVariationAndUrl() {
            var world = makeWorld()
            var manager = world.manager
            manager.poolingEnabled = true
            var monster = manager.getEntityById(manager.createEntityFromComponent(world.monster))
            var ghost = manager.getEntityById(manager.createEntityFromComponent(world.ghost))
            manager.removeAllEntities()
            compare(manager.getPooledEntityArrayByType("monster"), [monster, ghost])

            // The ghost component asks for its variation: the ghost comes back, not the monster.
            compare(manager.getEntityById(manager.createEntityFromComponent(world.ghost)), ghost)
            compare(manager.getEntityById(
                        manager.createEntityFromEntityTypeAndVariationType({ entityType: "monster" })),
                    monster)

            // A pooled entity of a URL comes back from that URL.
            var crateUrl = Qt.resolvedUrl("EntityCrate.qml")
            var crate = manager.getEntityById(manager.createEntityFromUrl(crateUrl))
            crate.removeEntity()
            compare(manager.getEntityById(manager.createEntityFromUrl(crateUrl)), crate)

            // Switching pooling off destroys the pooled entities.
            manager.removeAllEntities()
            compare(manager.getPooledEntityArrayByType("crate").length, 1)
            manager.poolingEnabled = false
            compare(manager.getPooledEntityArrayByType("crate"), [])
            tryCompare(world.container.children, "length", 0)
        }

        function test_pooledAmounts_data() {
            return [
                { tag: "three", amount: 3, pooled: 3, warns: false },
                { tag: "none", amount: 0, pooled: 0, warns: false },
                { tag: "negative", amount: -1, pooled: 0, warns: true },
                { tag: "NaN", amount: NaN, pooled: 0, warns: true },
                { tag: "Infinity", amount: Infinity, pooled: 0, warns: true },
                { tag: "beyond any pool", amount: 1e30, pooled: 0, warns: true },
                { tag: "text", amount: "3", pooled: 0, warns: true }
            ]
        }

        // An amount that is no count of entities is refused at once with a warning, instead of
        // creating entities for good; a source that cannot be created stops at the first try.
        function test_pooledAmounts(data) {
            var world = makeWorld()
            var manager = world.manager
            manager.poolingEnabled = true
            if (data.warns)
                ignoreWarning(new RegExp("EntityManager: cannot pool .* entities"))
            manager.createPooledEntitiesFromUrl(Qt.resolvedUrl("EntityCrate.qml"), data.amount)
            compare(manager.getPooledEntityArrayByType("crate").length, data.pooled)

            // Fifty thousand tries of a file that is not there would take minutes.
            manager.createPooledEntitiesFromUrl(Qt.resolvedUrl("missing-entity.qml"), 50000)
            compare(manager.getEntityArrayByType("crate").length, 0)
        }

        // An initialised manager whose list is edited learns the entries it gains, once each,
        // and forgets the types that only an entry it lost taught it, with their pooled entities.
        function test_startUpListEdited() {
            var world = createTemporaryObject(worldComponent, root)
            var crateUrl = String(Qt.resolvedUrl("EntityCrate.qml"))
            var late = createTemporaryQmlObject(
                        "import Zento 3.0; EntityManager { poolingEnabled: true }", world)
            late.dynamicCreationEntityList = [world.ghost]
            late.entityContainer = world.container
            verify(late.initialized)
            verify(!late.knowsEntityType("crate"))
            late.dynamicCreationEntityList = [world.ghost, crateUrl]
            verify(late.knowsEntityType("crate"))
            compare(late.getPooledEntityArrayByType("crate").length, 1)
            compare(late.getPooledEntityArrayByType("monster").length, 1)
            late.dynamicCreationEntityList = [world.ghost]
            verify(!late.knowsEntityType("crate"))
            compare(late.getPooledEntityArrayByType("crate"), [])
            compare(late.createEntityFromEntityTypeAndVariationType({ entityType: "crate" }),
                    undefined)
            verify(late.knowsEntityType("monster"))
            // A type the code made an entity of from its URL stays when its entry goes.
            late.dynamicCreationEntityList = [world.ghost, crateUrl]
            late.createEntityFromUrl(crateUrl)
            late.dynamicCreationEntityList = []
            verify(late.knowsEntityType("crate"))
            verify(!late.knowsEntityType("monster"))
        }

        function test_startUpList() {
            var world = createTemporaryObject(worldComponent, root)
            var late = createTemporaryQmlObject(
                        "import Zento 3.0; EntityManager { poolingEnabled: true }", world)
            verify(!late.initialized)
            late.dynamicCreationEntityList = [world.ghost, String(Qt.resolvedUrl("EntityCrate.qml"))]
            late.entityContainer = world.container
            verify(late.initialized)
            // The pre-created entities wait in the pool, and their types are known.
            compare(late.getPooledEntityArrayByType("monster").length, 1)
            compare(late.getPooledEntityArrayByType("crate").length, 1)
            var ghostId = late.createEntityFromEntityTypeAndVariationType(
                        { entityType: "monster", variationType: "ghost" })
            compare(ghostId, "monster_ghost_0")
            compare(late.getPooledEntityArrayByType("monster"), [])
            compare(late.createEntityFromEntityTypeAndVariationType({ entityType: "crate" }),
                    "crate_1")
            // An unknown variation is made from the type's first variation component.
            var zombie = late.getEntityById(late.createEntityFromEntityTypeAndVariationType(
                                                { entityType: "monster", variationType: "zombie" }))
            compare(zombie.entityId, "monster_zombie_2")
            compare(zombie.poolingEnabled, true)
            compare(world.manager.getEntityArrayByType("monster"), [])
        }

        function test_noContainer() {
            var manager = createTemporaryQmlObject("import Zento 3.0; EntityManager {}", root)
            compare(manager.createEntityFromComponent(worldComponent), undefined)
            verify(!manager.initialized)
        }

        function test_staticEntities() {
            var world = createTemporaryObject(staticWorldComponent, root)
            var manager = world.manager
            world.loader.active = true
            var trees = manager.getEntityArrayByType("tree")
            compare(trees.length, 2)
            // Named by type and the count at their registration (in an order of their own).
            verify(/^tree_[0-2]$/.test(trees[0].entityId))
            verify(/^tree_[0-2]$/.test(trees[1].entityId))
            verify(trees[0].entityId !== trees[1].entityId)
            verify(manager.getEntityById("gate") !== undefined)
            manager.removeEntityById(trees[0].entityId)
            compare(manager.getEntityArrayByType("tree"), [trees[1]])
            // Entities that go with their file leave the manager too.
            world.loader.active = false
            tryVerify(function () {
                return manager.getEntityArrayByType("tree").length === 0
                        && manager.getEntityById("gate") === undefined
                        && manager.getLastAddedEntity() === undefined
            })
        }

        function test_managerGoesFirst() {
            var world = makeWorld()
            var manager = world.manager
            manager.poolingEnabled = true
            var live = manager.getEntityById(manager.createEntityFromComponent(world.box))
            var pooled = manager.getEntityById(manager.createEntityFromComponent(world.pooledBox))
            pooled.removeEntity()
            var destroyed = []
            live.entityDestroyed.connect(function () { destroyed.push("live") })
            pooled.entityDestroyed.connect(function () { destroyed.push("pooled") })
            var announced = signalSpy.createObject(root, { target: manager,
                                                           signalName: "entityManagerDestroyed" })
            manager.destroy()
            tryCompare(announced, "count", 1)
            // The entities outlive the manager and no longer call it.
            verify(live.__entityManagerDestroyed)
            verify(pooled.__entityManagerDestroyed)
            live.destroy()
            pooled.destroy()
            tryCompare(world.container.children, "length", 0)
            compare(destroyed.sort(), ["live", "pooled"])
            announced.destroy()
        }

        function test_export() {
            var world = makeWorld()
            var manager = world.manager
            manager.poolingEnabled = true
            manager.createEntityFromComponentWithProperties(world.box, { x: 5, y: 6, rotation: 45 })
            manager.createEntityFromComponentWithProperties(world.box, { visible: false })
            manager.createEntityFromComponentWithProperties(
                        world.box, { preventFromRemovalFromEntityManager: true })
            manager.createEntityFromComponentWithProperties(
                        world.box, { variationType: "red", toStoreProperties: ["width", "z"],
                                     opacity: 0.5 })
            var pooled = manager.createEntityFromComponent(world.pooledBox)
            manager.removeEntityById(pooled)
            manager.createEntityFromComponent(world.monster)

            var all = manager.storeEntitiesAsJson()
            compare(Object.keys(all).sort(), ["box_0", "box_red_3", "monster_4"])
            compare(all.box_0, { entityId: "box_0", entityType: "box", variationType: "",
                                 x: 5, y: 6, rotation: 45 })
            // Named properties of the entity are stored even when falsy; those of the call only
            // when truthy.
            compare(all.box_red_3.width, 20)
            compare(all.box_red_3.z, 0)
            var withOpacity = manager.storeEntitiesAsJsonWithProperties(["red", "monster"],
                                                                        ["opacity", "z"])
            compare(Object.keys(withOpacity).sort(), ["box_red_3", "monster_4"])
            compare(withOpacity.box_red_3.opacity, 0.5)
            verify(!("z" in withOpacity.monster_4))
            compare(withOpacity.monster_4.opacity, 1)
            compare(manager.storeEntitiesAsJson([]), {})
        }
    }
}
