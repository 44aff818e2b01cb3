import QtQuick 2.12

// Hands on its input as a texture provider: an image or a shader effect source as it is, any
// other item (or a sub-rectangle, or a changed interpolation) through a shader effect source.
Item {
    id: proxy

    enum Interpolation {
        AnyInterpolation,
        NearestInterpolation,
        LinearInterpolation
    }

    property var input: null
    readonly property var output: __direct ? input : (input ? wrapper : null)
    property rect sourceRect: Qt.rect(0, 0, 0, 0)
    property int interpolation: 0 // AnyInterpolation

    readonly property bool __isTextureProvider: !!input
                                                && (input.sourceItem !== undefined
                                                    || (input.fillMode !== undefined
                                                        && input.status !== undefined
                                                        && input.sourceSize !== undefined))
    readonly property bool __direct: __isTextureProvider && sourceRect.width === 0
                                     && sourceRect.height === 0
                                     && interpolation === 0

    ShaderEffectSource {
        id: wrapper
        sourceItem: proxy.__direct ? null : proxy.input
        sourceRect: proxy.sourceRect
        smooth: proxy.interpolation !== 1
        visible: false
    }
}
