// The current frame blended towards the next one by the progress through the current frame.
uniform sampler2D _qt_texture;
uniform lowp float qt_Opacity;

varying highp vec2 fTexA;
varying highp vec2 fTexB;
varying lowp float fProgress;

void main()
{
    gl_FragColor = mix(texture2D(_qt_texture, fTexA), texture2D(_qt_texture, fTexB), fProgress)
            * qt_Opacity;
}
