import QtQuick 2.12
import QtQuick.Window 2.12
import Zento 3.0

Window {
    width: 300
    height: 200
    visible: true
    color: "white"

    Item {
        x: 50
        y: 150
        SpineMeshItem {
            objectName: "mesh"
            // Three quarters of a square in the fixture's red region.
            vertices: [0, 0, 100, 0, 0, 50]
            uvs: [0.1, 0.9, 0.2, 0.9, 0.1, 0.8]
            triangles: [0, 1, 2]
            source: "../../../catalogue/examples/skeletonanimation/qml/skeleton/fixture.png"
        }
    }

    // A slot whose bone sits at x 3; the skinned mesh is its grandchild.
    Item {
        id: slot
        objectName: "slot"
        property QtObject bone: BoneTransform { x: 3 }
        Item {
            SpineSkinnedMeshItem {
                objectName: "skinned"
                bones: [first, second, first]
                boneCounts: [2, 1]
                boneVertices: [0, 0, 0, 0, 0, -4]
                weights: [0.5, 0.5, 1]
                uvs: [0, 0, 1, 1]
                triangles: []
            }
        }
    }
    BoneTransform { id: first; objectName: "first"; x: 3 }
    BoneTransform { id: second; objectName: "second"; x: 13 }
}
