import QtQuick 2.12

// Draws a textured 3D model at the position, rotation and scale of the 2D entity it is put
// into. The 3D scene's y axis points the other way than the QML scene's, so the model stands
// at the negated coordinates of the entity. The model's entity belongs to the scene's root
// entity (rootEntity in scope, or sceneRootEntity) while this item exists.
Item {
    id: render3D

    property var sceneRootEntity: typeof rootEntity !== "undefined" ? rootEntity : null

    property alias source: renderEntity.source
    property alias texture: renderEntity.texture
    property alias rotationAxis: renderEntity.rotationAxis
    property alias rotationAxisX: renderEntity.rotationAxis.x
    property alias rotationAxisY: renderEntity.rotationAxis.y
    property alias rotationAxisZ: renderEntity.rotationAxis.z
    property alias material: renderEntity.material
    property alias ambient: renderEntity.ambient
    property alias specular: renderEntity.specular
    property alias shininess: renderEntity.shininess
    property alias textureScale: renderEntity.textureScale
    property alias scaleOffset: renderEntity.scaleOffset
    property alias xOffset: renderEntity.xOffset
    property alias yOffset: renderEntity.yOffset
    property alias zOffset: renderEntity.zOffset
    property alias rotationOffset: renderEntity.rotationAngleOffset
    property alias rotationAxisOffset: renderEntity.rotationAxisOffset
    property alias rotationAxisXOffset: renderEntity.rotationAxisOffset.x
    property alias rotationAxisYOffset: renderEntity.rotationAxisOffset.y
    property alias rotationAxisZOffset: renderEntity.rotationAxisOffset.z
    property alias renderTransform: renderEntity.transform
    property alias components: renderEntity.components
    // The model's entity, for reading where it is drawn.
    property alias renderEntity: renderEntity

    readonly property Item __entity: parent

    RenderEntityDiffuse {
        id: renderEntity
        x: render3D.__entity ? -render3D.__entity.x : 0
        y: render3D.__entity ? -render3D.__entity.y : 0
        z: render3D.__entity ? -render3D.__entity.z : 0
        rotationAngle: render3D.__entity ? render3D.__entity.rotation : 0
        scale: render3D.__entity ? render3D.__entity.scale : 1
    }

    // The model's entity is gone already when the scene was destroyed first.
    function __moveInto(newParent) {
        if (newParent && renderEntity && typeof nativeUtils !== "undefined" && nativeUtils)
            nativeUtils.setNewParent(renderEntity, newParent)
    }

    onSceneRootEntityChanged: if (__completed) __moveInto(sceneRootEntity || render3D)

    property bool __completed: false
    Component.onCompleted: {
        __completed = true
        __moveInto(sceneRootEntity)
    }
    // Back under this item, so that the model's entity is destroyed with it.
    Component.onDestruction: __moveInto(render3D)
}
