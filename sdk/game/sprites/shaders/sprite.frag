// The current frame, or, for an interpolating sprite, the current frame blended towards the
// next one by the progress through the current frame.
uniform sampler2D _qt_texture;
uniform lowp float qt_Opacity;

varying highp vec2 fTexA;
#ifdef SPRITE_INTERPOLATE
varying highp vec2 fTexB;
varying lowp float fProgress;
#endif

void main()
{
#ifdef SPRITE_INTERPOLATE
    gl_FragColor = mix(texture2D(_qt_texture, fTexA), texture2D(_qt_texture, fTexB), fProgress)
            * qt_Opacity;
#else
    gl_FragColor = texture2D(_qt_texture, fTexA) * qt_Opacity;
#endif
}
