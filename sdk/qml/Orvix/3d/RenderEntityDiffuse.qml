import Qt3D.Render 2.12
import Qt3D.Extras 2.12

// A renderable entity drawn with a diffuse map.
RenderableEntity {
    property alias texture: diffuseImage.source
    property alias ambient: diffuseMaterial.ambient
    property alias specular: diffuseMaterial.specular
    property alias shininess: diffuseMaterial.shininess
    property alias textureScale: diffuseMaterial.textureScale

    material: DiffuseMapMaterial {
        id: diffuseMaterial
        ambient: Qt.rgba(0.5, 0.5, 0.5, 1)
        diffuse: Texture2D {
            generateMipMaps: false
            minificationFilter: Texture.Linear
            magnificationFilter: Texture.Linear
            TextureImage {
                id: diffuseImage
                mirrored: false
            }
        }
    }
}
