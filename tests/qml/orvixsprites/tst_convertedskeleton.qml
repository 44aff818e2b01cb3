import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// The building blocks of converted skeletons: slots, attachments, bones, images, the root's
// animations, reset and bounding box, and a physics body that follows a bone.
Item {
    id: root
    width: 400
    height: 300

    World {
        id: physicsWorld
        running: false
    }

    SpineSkeleton {
        id: skeleton
        x: 100
        y: 100

        // Bones are resources of the root, as a converter declares them.
        Bone {
            id: arm
            bone: armBone
            setupRot: Rotation { angle: 30 }
            setupTrans: Translate { x: 5; y: 6 }
            setupScale: Scale { xScale: 2; yScale: 3 }
        }
        BoneTransform {
            id: armBone
            x: 20
            y: 10
            angle: 90
            length: 40
        }

        NumberAnimation {
            id: first
            target: skeleton
            property: "opacity"
            from: 1
            to: 1
            duration: 100000
        }
        NumberAnimation {
            id: second
            target: skeleton
            property: "opacity"
            from: 1
            to: 1
            duration: 100000
        }

        Slot {
            id: slot
            setupAttachment: plain
            setupColor: "#80ffffff"
            color: "#80ffffff"

            Attachment {
                id: plain
                SpineImage {
                    id: image
                    source: Qt.resolvedUrl("data/yellow.png")
                    trans.x: 30
                    trans.y: 40
                }
            }
            Attachment {
                id: other
                SpineImage {
                    source: Qt.resolvedUrl("data/yellow.png")
                }
            }
        }

        Slot {
            id: redSlot
            setupAttachment: redAttachment
            setupColor: "#ffff0000"
            color: "#ffff0000"
            Attachment {
                id: redAttachment
                SpineImage {
                    id: redImage
                    source: Qt.resolvedUrl("data/yellow.png")
                }
            }
        }
    }

    // A skeleton whose images come from the sprite sheet "data/sprites.json".
    SpineSkeleton {
        id: packedSkeleton
        property string imageFolderAndDash: "data/"
        Slot {
            setupAttachment: packedAttachment
            Attachment {
                id: packedAttachment
                SpineImagePacked {
                    id: packedImage
                    source: "data/parts/head"
                }
            }
        }
    }

    BoneTransform {
        id: parentOfDragged
        x: 10
        y: 20
    }
    BoneTransform {
        id: dragged
        parentBone: parentOfDragged
        length: 30
    }
    BoneBody {
        id: dynamicBody
        bone: dragged
        body.bodyType: Body.Dynamic
    }

    BoneTransform {
        id: followed
        x: 50
        y: 60
        angle: 30
        length: 40
    }

    BoneBody {
        id: boneBody
        bone: followed
    }

    TestCase {
        name: "ConvertedSkeleton"
        when: windowShown

        function init() {
            skeleton.reset()
        }

        // attach(null) hides the slot; reset() shows its setup attachment again.
        function test_slotAttach() {
            compare(slot.attachment, plain)
            verify(slot.visible)
            verify(plain.visible)
            slot.attach(other)
            compare(slot.attachment, other)
            verify(!plain.visible)
            verify(other.visible)
            compare(other.parent, slot)
            slot.attach(null)
            verify(!slot.visible)
            slot.reset()
            verify(slot.visible)
            compare(slot.attachment, plain)
            verify(plain.visible)
        }

        // An attachment moved into another slot goes back under its setup parent.
        function test_attachmentReset() {
            compare(plain.setupParent, slot)
            plain.parent = redSlot
            plain.reset()
            compare(plain.parent, slot)
        }

        // White at half alpha: half opacity, no shader; pure red: through the colour shader.
        function test_imageColour() {
            compare(image.opacity, 128 / 255)
            verify(!image.tinted)
            verify(!image.layer.enabled)
            compare(redImage.opacity, 1)
            verify(redImage.tinted)
            verify(redImage.layer.enabled)
            slot.color = "#ff00ff00"
            verify(image.tinted)
            compare(image.opacity, 1)
        }

        // Centred, then scaled, rotated and translated.
        function test_imageTransform() {
            var centre = image.mapToItem(skeleton, 10, 10)
            compare(centre.x, 30)
            compare(centre.y, 40)
            image.rot.angle = 90
            var corner = image.mapToItem(skeleton, 0, 0)
            fuzzyCompare(corner.x, 40, 1e-9)
            fuzzyCompare(corner.y, 30, 1e-9)
            image.rot.angle = 0
        }

        // reset() copies the setup values into the current ones, also through the root.
        function test_boneReset() {
            compare(arm.rot.angle, 30)
            compare(arm.trans.x, 5)
            compare(arm.scale.yScale, 3)
            arm.rot.angle = 75
            arm.trans.y = -1
            skeleton.reset()
            compare(arm.rot.angle, 30)
            compare(arm.trans.y, 6)
        }

        function test_animate() {
            skeleton.animate(first)
            verify(first.running)
            compare(skeleton.currentAnimation, first)
            skeleton.animate(second)
            verify(!first.running)
            verify(second.running)
            compare(skeleton.currentAnimation, second)
            second.stop()
        }

        // The bounding box covers the images in the skeleton's coordinates.
        function test_boundingBox() {
            slot.attach(plain)
            skeleton.boundingBoxEnabled = true
            tryVerify(function () { return skeleton.boundingBox.width > 0 }, 20000)
            // The red image lies centred on the origin, the other at (30, 40).
            compare(skeleton.boundingBox.x, -10)
            compare(skeleton.boundingBox.y, -10)
            compare(skeleton.boundingBox.width, 50)
            compare(skeleton.boundingBox.height, 60)
            compare(skeleton.boundingBoxItem.width, 50)
            skeleton.boundingBoxEnabled = false
        }

        // The sheet lies in the root's folder; the frame is named by the rest of the source.
        function test_packedImage() {
            compare(packedImage.spineFolder, "data/")
            compare(packedImage.frameName, "parts_head")
            verify(packedImage.__sheet.indexOf("/orvixsprites/data/sprites.json") > 0, packedImage.__sheet)
            compare(packedImage.width, 16)
            compare(packedImage.height, 16)
            var centre = packedImage.mapToItem(packedSkeleton, 8, 8)
            compare(centre.x, 0)
            compare(centre.y, 0)
        }

        // The body's chain runs along its bone, not through fixed points.
        function test_boneBodyChain() {
            var vertices = boneBody.fixture.vertices
            compare(vertices.length, 2)
            compare(vertices[0].x, 0)
            compare(vertices[0].y, 0)
            compare(vertices[1].x, 40)
            compare(vertices[1].y, 0)
            followed.length = 70
            compare(boneBody.fixture.vertices[1].x, 70)
            compare(boneBody.fixture.density, 1)
            fuzzyCompare(boneBody.fixture.friction, 0.3, 1e-6)
            compare(boneBody.body.world, physicsWorld)
        }

        // A dynamic body moves its bone: the body's position less the parent bone's.
        function test_dynamicBodyMovesBone() {
            dynamicBody.x = 70
            dynamicBody.y = 45
            fuzzyCompare(dragged.x, 60, 1e-9)
            fuzzyCompare(dragged.y, 25, 1e-9)
        }

        // A kinematic body follows its bone's world position and rotation.
        function test_boneBodyFollows() {
            var position = followed.worldPosition()
            fuzzyCompare(boneBody.x, position.x, 1e-6)
            fuzzyCompare(boneBody.y, position.y, 1e-6)
            fuzzyCompare(boneBody.rotation, followed.worldRotation(), 1e-6)
            followed.x = 80
            position = followed.worldPosition()
            fuzzyCompare(boneBody.x, position.x, 1e-6)
            followed.angle = 45
            fuzzyCompare(boneBody.rotation, followed.worldRotation(), 1e-6)
        }
    }
}
