import QtQuick 2.12
import "." as Converted

// Tints its source: the source's colour channels are multiplied by the colour, its alpha is
// kept (times the opacity). With cached, the result is rendered into a live texture and shown
// instead.
Item {
    id: shader

    property var source
    property color color: "transparent"
    property bool cached: false

    Converted.SourceProxy {
        id: proxy
        input: shader.source
    }

    ShaderEffect {
        id: effect
        anchors.fill: parent
        visible: !shader.cached
        property var source: proxy.output
        property color color: shader.color
        fragmentShader: "
            varying highp vec2 qt_TexCoord0;
            uniform sampler2D source;
            uniform lowp vec4 color;
            uniform lowp float qt_Opacity;
            void main() {
                lowp vec4 pixel = texture2D(source, qt_TexCoord0);
                gl_FragColor = vec4(pixel.rgb * color.rgb, pixel.a) * qt_Opacity;
            }"
    }

    ShaderEffectSource {
        anchors.fill: parent
        visible: shader.cached
        sourceItem: shader.cached ? effect : null
        hideSource: shader.cached
        live: true
    }
}
