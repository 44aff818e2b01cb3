// The sprite quad: both sample positions are the frame's place in the sheet plus the vertex's
// texture coordinate scaled to the frame's size.
attribute highp vec2 vPos;
attribute highp vec2 vTex;

uniform highp mat4 qt_Matrix;
uniform highp vec3 animData;
uniform highp vec4 animPos;

varying highp vec2 fTexA;
varying highp vec2 fTexB;
varying lowp float fProgress;

void main()
{
    fProgress = animData.z;
    fTexA = animPos.xy + vTex * animData.xy;
    fTexB = animPos.zw + vTex * animData.xy;
    gl_Position = qt_Matrix * vec4(vPos, 0.0, 1.0);
}
