#ifdef GL_ES
precision mediump float;
#endif

varying vec3 texCoord0;
uniform samplerCube skyboxTexture;

void main()
{
    gl_FragColor = textureCube(skyboxTexture, texCoord0);
}
