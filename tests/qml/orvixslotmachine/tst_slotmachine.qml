import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// The slot machine spinning and stopping its reels.
Item {
    id: root
    width: 400
    height: 300

    Component {
        id: machineComponent
        SlotMachine {
            spinVelocity: 2000
            model: SlotMachineModel {
                randomSeed: 3
                symbols: { "a": 2, "b": 2, "c": 2, "d": 2 }
            }
            delegate: Rectangle {
                width: 30
                height: 20
                property string symbol: modelData && modelData.type ? modelData.type : ""
            }
        }
    }

    Component {
        id: declaredReelsComponent
        SlotMachine {
            defaultItemHeight: 25
            delegate: Item {}
            SlotMachineReel { model: 5; width: 40 }
            SlotMachineReel { model: ["x", "y", "z", "w"] }
        }
    }

    Component {
        id: reelComponent
        SlotMachineReel {}
    }

    // Reels and a model that the app named: the machine knows them as without the names.
    Component {
        id: namedReelsComponent
        SlotMachine {
            defaultItemHeight: 25
            delegate: Item {}
            SlotMachineReel { objectName: "firstReel"; model: 5; width: 40 }
            SlotMachineReel {
                objectName: "secondReel"
                model: SlotMachineModel { objectName: "symbols"; symbols: { "x": 3 } }
            }
        }
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        name: "SlotMachine"
        when: windowShown

        function spy(target, signalName) {
            return createTemporaryObject(spyComponent, root,
                                         { target: target, signalName: signalName })
        }

        function makeMachine(properties) {
            return createTemporaryObject(machineComponent, root, properties || {})
        }

        function reelPhase(machine, index) {
            return machine.getReel(index).__container.phase
        }

        // The item shown in the reel's row, where the window shows it.
        function verifyRowGeometry(machine, reelIndex, row) {
            var item = machine.getItem(reelIndex, row)
            var reel = machine.getReel(reelIndex)
            var at = item.mapToItem(root, 0, 0)
            var expected = machine.mapToItem(root, reel.x, row * 20)
            compare(at, expected, "reel " + reelIndex + " row " + row)
        }

        function test_defaults() {
            var machine = makeMachine()
            compare(machine.reelCount, 3)
            compare(machine.rowCount, 3)
            compare(machine.reelStopDelay, 250)
            compare(machine.defaultItemHeight, 20)
            compare(machine.width, 90)
            compare(machine.height, 60)
            verify(machine.clip)
            for (var r = 0; r < 3; ++r) {
                compare(machine.getModel(r), machine.model)
                for (var row = 0; row < 3; ++row)
                    verifyRowGeometry(machine, r, row)
            }
            compare(machine.getReel(3), null)
            compare(machine.getItem(-1, 0), null)
        }

        function test_declaredReels() {
            var machine = createTemporaryObject(declaredReelsComponent, root)
            compare(machine.reelCount, 2)
            // The second reel takes the first reel's width.
            compare(machine.width, 80)
            compare(machine.height, 75)
            compare(machine.getItemData(0, 1), 1)
            compare(machine.getItemData(1, 2), "z")
            compare(machine.getItem(1, 0).width, 40)
            compare(machine.getItem(1, 0).height, 25)
        }

        function test_namedReelsAndModel() {
            var machine = createTemporaryObject(namedReelsComponent, root)
            compare(machine.reelCount, 2)
            compare(machine.width, 80)
            compare(machine.height, 75)
            compare(machine.getItemData(0, 1), 1)
            compare(machine.getItemData(1, 2).type, "x")
            compare(machine.getItem(1, 0).mapToItem(root, 0, 0),
                    machine.mapToItem(root, 40, 0))
            var reel = reelComponent.createObject(root, { objectName: "addedReel", model: 4 })
            compare(machine.addReel(reel), reel)
            compare(machine.reelCount, 3)
            compare(machine.getReel(2), reel)
            compare(machine.width, 120)
        }

        function test_stopAtStopsTheReelsInOrder() {
            var machine = makeMachine()
            var started = spy(machine, "spinStarted")
            var ended = spy(machine, "spinEnded")
            var stopped = spy(machine, "reelStopped")
            var stops = []
            machine.reelStopped.connect(function (count) {
                stops.push({ time: Date.now(),
                             phases: [reelPhase(machine, 0), reelPhase(machine, 1),
                                      reelPhase(machine, 2)] })
            })
            machine.spin()
            compare(started.count, 1)
            verify(machine.spinning)
            wait(120)
            machine.stopAt([0, 1, 2])
            verify(machine.stopping)
            tryCompare(ended, "count", 1, 5000)
            verify(!machine.spinning)
            verify(!machine.stopping)
            compare(stopped.count, 3)
            compare(stopped.signalArguments[0][0], 0)
            compare(stopped.signalArguments[1][0], 1)
            compare(stopped.signalArguments[2][0], 2)
            // Reel i is the one at rest at the i-th stop; the others still move.
            for (var k = 0; k < 3; ++k) {
                for (var i = 0; i < 3; ++i)
                    compare(stops[k].phases[i] === "idle", i <= k, "stop " + k + " reel " + i)
            }
            verify(stops[1].time - stops[0].time >= 240)
            verify(stops[2].time - stops[1].time >= 240)
            for (var r = 0; r < 3; ++r) {
                compare(machine.getItemIndex(r, 0), r)
                for (var row = 0; row < 3; ++row)
                    verifyRowGeometry(machine, r, row)
            }
        }

        function test_spinStopsByItself() {
            var machine = makeMachine()
            var ended = spy(machine, "spinEnded")
            var stopped = spy(machine, "reelStopped")
            machine.spin(300)
            verify(machine.spinning)
            verify(!machine.stopping)
            tryVerify(function () { return machine.stopping }, 20000)
            tryCompare(ended, "count", 1, 5000)
            compare(stopped.count, 3)
            verify(!machine.spinning)
            // At rest on whole items.
            for (var r = 0; r < 3; ++r) {
                for (var row = 0; row < 3; ++row)
                    verifyRowGeometry(machine, r, row)
            }
        }

        function test_spinWhileStoppingIsIgnored() {
            var machine = makeMachine()
            var started = spy(machine, "spinStarted")
            var ended = spy(machine, "spinEnded")
            machine.spin()
            wait(60)
            machine.stop()
            verify(machine.stopping)
            machine.spin()
            machine.spin(100)
            compare(started.count, 1)
            tryCompare(ended, "count", 1, 5000)
            wait(300)
            compare(ended.count, 1)
            verify(!machine.spinning)
        }

        function test_stopAtRefusesWrongLists_data() {
            return [
                { tag: "shorter", positions: [0, 1],
                  warning: /expected one stop position per reel/ },
                { tag: "longer", positions: [0, 1, 2, 3],
                  warning: /expected one stop position per reel/ },
                { tag: "none", positions: undefined,
                  warning: /expected one stop position per reel/ },
                { tag: "past the last item", positions: [0, 8, 1],
                  warning: /is not an item index/ },
                { tag: "negative", positions: [0, 1, -1], warning: /is not an item index/ },
                { tag: "not whole", positions: [0.5, 1, 2], warning: /is not an item index/ },
            ]
        }

        function test_stopAtRefusesWrongLists(data) {
            var machine = makeMachine({ reelStopDelay: 50 })
            var ended = spy(machine, "spinEnded")
            machine.spin()
            ignoreWarning(data.warning)
            machine.stopAt(data.positions)
            verify(machine.spinning)
            verify(!machine.stopping)
            // The machine still stops normally afterwards.
            machine.stopAt([7, 0, 3])
            tryCompare(ended, "count", 1, 5000)
            compare(machine.getItemIndex(0, 0), 7)
            compare(machine.getItemIndex(2, 0), 3)
        }

        function test_reelWithoutItemsDoesNotSpin_data() {
            return [
                { tag: "empty array", model: [] },
                { tag: "no symbols", model: "empty symbols" },
                { tag: "no more items than rows", model: 3 },
            ]
        }

        function test_reelWithoutItemsDoesNotSpin(data) {
            var machine = makeMachine()
            var started = spy(machine, "spinStarted")
            if (data.model === "empty symbols")
                machine.model.symbols = {}
            machine.getReel(1).model = data.model === "empty symbols" ? machine.model : data.model
            machine.updateModels()
            ignoreWarning(/SlotMachine::spin\(\): reel \d has \d items/)
            machine.spin(100)
            verify(!machine.spinning)
            compare(started.count, 0)
            compare(machine.getItem(1, 0) === null, data.model !== 3)
        }

        function test_setFirstItemIndex() {
            var machine = makeMachine()
            machine.setFirstItemIndex(1, 5)
            compare(machine.getItemIndex(1, 0), 5)
            compare(machine.getItemIndex(1, 2), 7)
            compare(machine.getItemIndex(1, 3), 0)
            verifyRowGeometry(machine, 1, 0)
            compare(machine.getItem(1, 0), machine.getReel(1).__container.children[5])
        }

        function test_setFirstItemIndexWhileSpinningGoesOnFromThere() {
            var machine = makeMachine({ reelStopDelay: 50 })
            var ended = spy(machine, "spinEnded")
            machine.spin()
            wait(30)
            machine.setFirstItemIndex(0, 6)
            // The reel shows the item at rest in the top row and spins on from it.
            compare(machine.getItemIndex(0, 0), 6)
            verifyRowGeometry(machine, 0, 0)
            compare(reelPhase(machine, 0), "spinning")
            tryVerify(function () { return machine.getItemIndex(0, 0) !== 6 })
            machine.stopAt([1, 2, 3])
            // Told while stopping, the reel ends its stop there at once.
            machine.setFirstItemIndex(0, 4)
            compare(reelPhase(machine, 0), "idle")
            compare(machine.getItemIndex(0, 0), 4)
            tryCompare(ended, "count", 1, 5000)
            compare(machine.getItemIndex(0, 0), 4)
            compare(machine.getItemIndex(1, 0), 2)
        }

        function test_itemHeightChangeRealigns() {
            var machine = makeMachine({ reelStopDelay: 50 })
            machine.setFirstItemIndex(2, 3)
            for (var i = 0; i < 8; ++i)
                machine.getReel(2).__container.children[i].height = 25
            compare(machine.getItemIndex(2, 0), 3)
            var item = machine.getItem(2, 1)
            compare(item.mapToItem(root, 0, 0), machine.mapToItem(root, 60, 25))

            // While stopping at given items, the stop ends at once on the target.
            var ended = spy(machine, "spinEnded")
            machine.spin()
            wait(30)
            machine.stopAt([5, 5, 5])
            for (i = 0; i < 8; ++i)
                machine.getReel(0).__container.children[i].height = 30
            compare(reelPhase(machine, 0), "idle")
            compare(machine.getItemIndex(0, 0), 5)
            tryCompare(ended, "count", 1, 5000)
        }

        function test_reelSignalsItsFirstSpin() {
            var machine = makeMachine()
            var started = spy(machine.getReel(1), "spinStarted")
            machine.spin(50)
            compare(started.count, 1)
            tryVerify(function () { return !machine.spinning }, 5000)
            machine.spin(50)
            compare(started.count, 1)
            tryVerify(function () { return !machine.spinning }, 5000)
        }

        function test_reelsAddedAndRemoved() {
            var machine = makeMachine()
            machine.reelCount = 5
            compare(machine.width, 150)
            compare(machine.getReel(4).x, 120)
            machine.reelCount = 2
            compare(machine.width, 60)
            compare(machine.getReel(2), null)

            var reel = machine.insertReel(0, reelComponent)
            verify(reel !== null)
            compare(machine.getReel(0), reel)
            compare(machine.reelCount, 3)
            compare(machine.getReel(1).x, 30)

            var other = makeMachine()
            ignoreWarning("SlotMachine::insertReel(): you cannot add a reel to multiple SlotMachines")
            compare(other.addReel(reel), null)
            ignoreWarning("SlotMachine::insertReel(): invalid argument")
            compare(machine.insertReel(7, reelComponent), null)
            ignoreWarning("SlotMachine::insertReel(): invalid argument")
            compare(machine.addReel(root), null)
            compare(machine.reelCount, 3)
        }

        // Reels by name: their models and widths.
        readonly property var reelTexts: ({
            five: "SlotMachineReel { model: 5; width: 40 }",
            letters: "SlotMachineReel { model: [\"x\", \"y\", \"z\", \"w\"] }",
            more: "SlotMachineReel { model: [\"m\", \"n\", \"o\", \"p\"]; width: 50 }",
        })

        function createDeclared(names) {
            var text = "import QtQuick 2.12; import Zento 3.0\n"
                    + "SlotMachine { x: 10; y: 20; defaultItemHeight: 25; delegate: Item {}\n"
                    + "    Rectangle { objectName: \"background\"; anchors.fill: parent }\n"
            for (var i = 0; i < names.length; i++)
                text += "    " + reelTexts[names[i]] + "\n"
            return createTemporaryQmlObject(text + "}\n", root)
        }

        // The reels with their places in the window and the items they show.
        function shownReels(machine) {
            var reels = []
            for (var i = 0; i < machine.reelCount; i++) {
                var reel = machine.getReel(i)
                var at = reel.mapToItem(null, 0, 0)
                var items = [0, 1, 2].map(function (row) { return machine.getItemData(i, row) })
                reels.push(at.x + "," + at.y + " " + reel.__container.width + ": " + items.join(" "))
            }
            var background = null
            for (var k = 0; k < machine.children.length; k++) {
                if (machine.children[k].objectName === "background")
                    background = machine.children[k]
            }
            var corner = background ? background.mapToItem(null, 0, 0) : null
            return machine.reelCount + " reels, " + machine.width + "x" + machine.height
                    + ", background " + (corner ? corner.x + "," + corner.y + " " + background.width
                                                  + "x" + background.height : "none")
                    + " [" + reels.join("; ") + "]"
        }

        function test_reelsAtRunTime_data() {
            return [
                { tag: "added at the end", change: "append", after: ["five", "letters", "more"] },
                { tag: "added in the middle", change: "insert", after: ["five", "more", "letters"] },
                { tag: "removed", change: "remove", after: ["letters"] },
                { tag: "reordered", change: "reorder", after: ["letters", "five"] },
            ]
        }

        // Reels the program gives the machine, takes away or moves while it runs: the machine
        // shows them as one loaded with them.
        function test_reelsAtRunTime(data) {
            var machine = createDeclared(["five", "letters"])
            var five = machine.getReel(0)
            var letters = machine.getReel(1)
            switch (data.change) {
            case "append":
                Qt.createQmlObject("import Zento 3.0\n" + reelTexts.more, machine)
                break
            case "insert":
                Qt.createQmlObject("import Zento 3.0\n" + reelTexts.more, machine)
                // The reel after the new one goes to the end again.
                letters.parent = machine
                break
            case "remove":
                five.destroy()
                break
            case "reorder":
                five.parent = machine
                break
            }
            tryCompare(machine, "reelCount", data.after.length)
            wait(0)
            compare(shownReels(machine), shownReels(createDeclared(data.after)))
            // The machine still spins and stops all its reels.
            var ended = spy(machine, "spinEnded")
            var stopped = spy(machine, "reelStopped")
            machine.spin()
            machine.stop()
            tryCompare(ended, "count", 1, 5000)
            compare(stopped.count, data.after.length)
        }

        function test_reelAddedWhileSpinningSpins() {
            var machine = makeMachine()
            var ended = spy(machine, "spinEnded")
            var stopped = spy(machine, "reelStopped")
            machine.spin()
            var reel = machine.addReel(reelComponent)
            compare(reel.__container.phase, "spinning")
            machine.stop()
            tryCompare(ended, "count", 1, 5000)
            compare(stopped.count, 4)
        }

        function test_updateModelReshuffles() {
            var machine = makeMachine()
            var before = []
            for (var i = 0; i < 8; ++i)
                before.push(machine.getReel(0).__container.entries[i].type)
            machine.updateModel(0)
            var after = []
            for (i = 0; i < 8; ++i)
                after.push(machine.getReel(0).__container.entries[i].type)
            verify(JSON.stringify(before) !== JSON.stringify(after))
            compare(machine.getItem(0, 0).symbol, machine.getItemData(0, 0).type)
        }
    }
}
