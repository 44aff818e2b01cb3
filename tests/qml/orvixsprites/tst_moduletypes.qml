import QtQuick 2.12
import QtTest 1.12

// Every sprite, camera, particle and skeleton component loads under both module names.
TestCase {
    id: testCase
    name: "ModuleTypes"

    function test_create_data() {
        var orvix = ["MultiResolutionImage", "BackgroundImage", "SpriteSequenceOrvix", "SpriteOrvix",
                     "AnimatedSpriteOrvix", "SingleSpriteFromSpriteSheet",
                     "TexturePackerAnimatedSpriteOrvix", "TexturePackerSpriteOrvix",
                     "TexturePackerSpriteSequenceOrvix", "CameraOrvix", "ParallaxItem",
                     "ParallaxScrollingBackground", "LineItem", "PolygonItem", "ParticleOrvix",
                     "SkeletonAnimation", "SpineSkeleton", "Bone", "Slot", "Attachment",
                     "SpineImage", "SpineImagePacked", "SpineColorShader", "SourceProxy", "BoneBody"]
        var zento = ["SpriteSequence", "Sprite", "AnimatedSprite", "TexturePackerAnimatedSprite",
                     "TexturePackerSprite", "TexturePackerSpriteSequence", "Camera", "Particle"]
        var rows = []
        for (var i = 0; i < orvix.length; ++i)
            rows.push({tag: "Orvix " + orvix[i], module: "Orvix 2.0", type: orvix[i]})
        for (var j = 0; j < zento.length; ++j)
            rows.push({tag: "Zento " + zento[j], module: "Zento 3.0", type: zento[j]})
        return rows
    }

    // Imported after QtQuick, the umbrella module's short names win over the toolkit's.
    function test_shortNamesAfterQtQuick_data() {
        return [{tag: "Sprite"}, {tag: "SpriteSequence"}, {tag: "AnimatedSprite"}]
    }

    function test_shortNamesAfterQtQuick(data) {
        var object = Qt.createQmlObject("import QtQuick 2.12\nimport Zento 3.0\n" + data.tag + " {}",
                                        testCase, data.tag)
        verify(object.contentScaleFactor !== undefined)
        object.destroy()
    }

    function test_create(data) {
        var object = Qt.createQmlObject("import QtQuick 2.12\nimport " + data.module + "\n"
                                        + data.type + " {}", testCase, data.tag)
        verify(object !== null)
        object.destroy()
    }
}
