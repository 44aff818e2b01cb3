import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// The game items as projects import them: names, modules and the small QML-facing helpers.
TestCase {
    id: testCase
    name: "GameItems"

    // Creates "<type> {}" under the import; returns "" or the first error message.
    function create(imports, type) {
        try {
            var object = Qt.createQmlObject("import " + imports + "\n" + type + " {}\n",
                                            testCase, "gameitems")
            object.destroy()
            return ""
        } catch (e) {
            return e.qmlErrors.length > 0 ? e.qmlErrors[0].message : String(e)
        }
    }

    function test_creatable_data() {
        var rows = []
        var items = ["MovementAnimation", "MoveToPointHelper", "ItemEditorBase", "EveryFrame",
                     "ParticleBase", "TypeWriterItem"]
        for (var i = 0; i < items.length; ++i) {
            rows.push({ tag: items[i] + " Orvix 2.0", imports: "Orvix 2.0", type: items[i],
                        creatable: true })
            rows.push({ tag: items[i] + " Zento 3.0", imports: "Zento 3.0", type: items[i],
                        creatable: true })
        }
        rows.push({ tag: "FpsMeterBase Orvix 3.0", imports: "Orvix 3.0", type: "FpsMeterBase",
                    creatable: true })
        rows.push({ tag: "FpsMeterBase Zento 3.0", imports: "Zento 3.0", type: "FpsMeterBase",
                    creatable: true })
        rows.push({ tag: "FpsMeterBase not in Orvix 2.0", imports: "Orvix 2.0",
                    type: "FpsMeterBase", creatable: false })
        return rows
    }

    function test_creatable(row) {
        var message = create(row.imports, row.type)
        compare(message === "", row.creatable, message)
    }

    ItemEditorBase {
        id: editor
        property int changes: 0
        onNumberDelegateChanged: changes++
    }

    Component { id: delegate; Item {} }

    function test_itemEditorReadsColourChannels() {
        var colour = Qt.rgba(0.2, 0.4, 0.6, 0.8)
        fuzzyCompare(editor.readColorPropertyWithRed(colour), 0.2, 0.005)
        fuzzyCompare(editor.readColorPropertyWithGreen(colour), 0.4, 0.005)
        fuzzyCompare(editor.readColorPropertyWithBlue(colour), 0.6, 0.005)
        fuzzyCompare(editor.readColorPropertyWithAlpha(colour), 0.8, 0.005)
    }

    function test_itemEditorDelegates() {
        compare(editor.contentDelegate, null)
        editor.numberDelegate = delegate
        editor.numberDelegate = delegate
        compare(editor.changes, 1)
        compare(editor.numberDelegate, delegate)
    }

    function test_particleEnumerations() {
        compare(ParticleBase.GL_ONE_MINUS_SRC_ALPHA, 771)
        compare(ParticleBase.GL_SRC_ALPHA_SATURATE, 776)
        compare(ParticleBase.Radius, 1)
        compare(ParticleBase.Grouped, 2)
        compare(ParticleBase.Infinite, 0)
    }

    ParticleBase {
        id: particle
        maxParticles: 200
        particleLifespan: 2
    }

    function test_particleDefaults() {
        compare(particle.emissionRate, 100)
        compare(particle.blendFuncSource, ParticleBase.GL_ONE)
        compare(particle.blendFuncDestination, ParticleBase.GL_ONE_MINUS_SRC_ALPHA)
        compare(particle.startColorAlpha, 0)
        compare(particle.running, false)
    }
}
