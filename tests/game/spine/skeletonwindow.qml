import QtQuick 2.12
import QtQuick.Window 2.12
import Zento 3.0

Window {
    width: 400
    height: 300
    visible: true
    color: "white"

    // The skeleton's origin (y up) lies at the container's origin.
    Item {
        x: 200
        y: 200
        SkeletonAnimationFbo {
            id: skeleton
            objectName: "skeleton"
            atlasFile: "../../../catalogue/examples/skeletonanimation/qml/skeleton/fixture.atlas"
            skeletonDataFile: "../../../catalogue/examples/skeletonanimation/qml/skeleton/fixture.json"
            Component.onCompleted: updateSkeletonAnimation()
        }
    }

    SpineMeshItem {
        objectName: "mesh"
        // A triangle pointing up over the left half, and the right half pointing down:
        // mesh coordinates with y up, drawn from the fixture's red, green and blue regions.
        x: 0
        vertices: [0, 0, 100, 0, 0, 50]
        uvs: [0.1, 0.9, 0.1, 0.9, 0.1, 0.9]
        triangles: [0, 1, 2]
        source: "../../../catalogue/examples/skeletonanimation/qml/skeleton/fixture.png"
        transform: Translate { x: 20; y: 100 }
    }
}
