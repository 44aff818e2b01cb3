import QtQuick 2.12
import Orvix 2.0

// A polygon fixture; its vertices are in the entity's coordinates, without an offset.
ColliderBase {
    id: collider
    property alias vertices: polygonFixture.vertices
    objectName: "PolygonCollider"
    colliderType: "polygon"
    fixture: polygonFixture
    fixtures: Polygon {
        id: polygonFixture
    }
}
