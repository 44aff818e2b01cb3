import QtQuick 2.12
import Orvix 2.0

// A polygon fixture; its vertices are in the entity's coordinates, without an offset.
ColliderBase {
    id: collider
    property alias fixture: polygonFixture
    property alias friction: polygonFixture.friction
    property alias restitution: polygonFixture.restitution
    property alias density: polygonFixture.density
    property alias sensor: polygonFixture.sensor
    property alias categories: polygonFixture.categories
    property alias collidesWith: polygonFixture.collidesWith
    property alias groupIndex: polygonFixture.groupIndex
    property alias vertices: polygonFixture.vertices
    objectName: "PolygonCollider"
    colliderType: "polygon"
    fixtures: Polygon {
        id: polygonFixture
        sensor: collider.collisionTestingOnlyMode
    }
}
