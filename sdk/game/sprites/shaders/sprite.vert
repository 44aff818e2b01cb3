// The sprite quad: each sample position is a frame's place in the sheet plus the vertex's
// texture coordinate scaled to the frame's size. Only an interpolating sprite samples the next
// frame too.
attribute highp vec2 vPos;
attribute highp vec2 vTex;

uniform highp mat4 qt_Matrix;
uniform highp vec3 animData;
uniform highp vec4 animPos;

varying highp vec2 fTexA;
#ifdef SPRITE_INTERPOLATE
varying highp vec2 fTexB;
varying lowp float fProgress;
#endif

void main()
{
    fTexA = animPos.xy + vTex * animData.xy;
#ifdef SPRITE_INTERPOLATE
    fProgress = animData.z;
    fTexB = animPos.zw + vTex * animData.xy;
#endif
    gl_Position = qt_Matrix * vec4(vPos, 0.0, 1.0);
}
