#version 140

in vec3 vertexPosition;
out vec3 texCoord0;

uniform mat4 mvp;

void main()
{
    texCoord0 = vertexPosition.xyz;
    // Depth equal to w: the skybox lies on the far plane.
    vec4 position = mvp * vec4(vertexPosition, 1.0);
    gl_Position = position.xyww;
}
