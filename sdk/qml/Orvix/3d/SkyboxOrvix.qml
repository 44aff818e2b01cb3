import QtQuick 2.12 as QQ2
import Qt3D.Core 2.12
import Qt3D.Render 2.12
import Qt3D.Extras 2.12

// A skybox around the camera from six cube-map images: baseName + "_posx", "_posy", "_posz",
// "_negx", "_negy", "_negz" + extension. The base name is a URL, so a relative one is taken
// relative to the file that sets it. Without a baseName it has no components, draws nothing
// and loads no files.
Entity {
    id: skybox

    property vector3d cameraPosition
    property url baseName
    property string extension: ".png"
    property url shaderDir: Qt.resolvedUrl("shaders/")
    property real cameraRotationAngle: 0
    property vector3d cameraRotationAxis: Qt.vector3d(0, 1, 0)

    enabled: baseName.toString() !== ""
    components: enabled ? [mesh, transform, material] : []

    function __face(name) {
        return enabled ? baseName.toString() + name + extension : ""
    }

    CuboidMesh {
        id: mesh
        xyMeshResolution: Qt.size(2, 2)
        xzMeshResolution: Qt.size(2, 2)
        yzMeshResolution: Qt.size(2, 2)
    }

    Transform {
        id: transform
        translation: skybox.cameraPosition
        rotation: fromAxisAndAngle(skybox.cameraRotationAxis, skybox.cameraRotationAngle)
    }

    TextureCubeMap {
        id: cubeMap
        generateMipMaps: false
        minificationFilter: Texture.Linear
        magnificationFilter: Texture.Linear
        wrapMode {
            x: WrapMode.ClampToEdge
            y: WrapMode.ClampToEdge
            z: WrapMode.ClampToEdge
        }
        TextureImage { objectName: "posx"; face: Texture.CubeMapPositiveX; mirrored: false; source: skybox.__face("_posx") }
        TextureImage { objectName: "posy"; face: Texture.CubeMapPositiveY; mirrored: false; source: skybox.__face("_posy") }
        TextureImage { objectName: "posz"; face: Texture.CubeMapPositiveZ; mirrored: false; source: skybox.__face("_posz") }
        TextureImage { objectName: "negx"; face: Texture.CubeMapNegativeX; mirrored: false; source: skybox.__face("_negx") }
        TextureImage { objectName: "negy"; face: Texture.CubeMapNegativeY; mirrored: false; source: skybox.__face("_negy") }
        TextureImage { objectName: "negz"; face: Texture.CubeMapNegativeZ; mirrored: false; source: skybox.__face("_negz") }
    }

    Material {
        id: material
        parameters: [
            Parameter { name: "skyboxTexture"; value: cubeMap }
        ]
        effect: Effect {
            techniques: [
                Technique {
                    filterKeys: FilterKey { name: "renderingStyle"; value: "forward" }
                    graphicsApiFilter {
                        api: GraphicsApiFilter.OpenGL
                        profile: GraphicsApiFilter.CoreProfile
                        majorVersion: 3
                        minorVersion: 1
                    }
                    renderPasses: RenderPass {
                        shaderProgram: ShaderProgram {
                            vertexShaderCode: loadSource(skybox.shaderDir + "gl3/skybox.vert")
                            fragmentShaderCode: loadSource(skybox.shaderDir + "gl3/skybox.frag")
                        }
                        renderStates: [
                            CullFace { mode: CullFace.Front },
                            DepthTest { depthFunction: DepthTest.LessOrEqual }
                        ]
                    }
                },
                Technique {
                    filterKeys: FilterKey { name: "renderingStyle"; value: "forward" }
                    graphicsApiFilter {
                        api: GraphicsApiFilter.OpenGL
                        profile: GraphicsApiFilter.NoProfile
                        majorVersion: 2
                        minorVersion: 0
                    }
                    renderPasses: RenderPass {
                        shaderProgram: ShaderProgram {
                            vertexShaderCode: loadSource(skybox.shaderDir + "es2/skybox.vert")
                            fragmentShaderCode: loadSource(skybox.shaderDir + "es2/skybox.frag")
                        }
                        renderStates: [
                            CullFace { mode: CullFace.Front },
                            DepthTest { depthFunction: DepthTest.LessOrEqual }
                        ]
                    }
                },
                Technique {
                    filterKeys: FilterKey { name: "renderingStyle"; value: "forward" }
                    graphicsApiFilter {
                        api: GraphicsApiFilter.OpenGLES
                        profile: GraphicsApiFilter.NoProfile
                        majorVersion: 2
                        minorVersion: 0
                    }
                    renderPasses: RenderPass {
                        shaderProgram: ShaderProgram {
                            vertexShaderCode: loadSource(skybox.shaderDir + "es2/skybox.vert")
                            fragmentShaderCode: loadSource(skybox.shaderDir + "es2/skybox.frag")
                        }
                        renderStates: [
                            CullFace { mode: CullFace.Front },
                            DepthTest { depthFunction: DepthTest.LessOrEqual }
                        ]
                    }
                }
            ]
        }
    }
}
