attribute vec3 vertexPosition;
varying vec3 texCoord0;

uniform mat4 mvp;

void main()
{
    texCoord0 = vertexPosition.xyz;
    // Depth equal to w: the skybox lies on the far plane.
    gl_Position = vec4(mvp * vec4(vertexPosition, 1.0)).xyww;
}
