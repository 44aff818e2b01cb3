#ifndef TEXTUREPACKERSPRITEMATERIALDATA_P_H
#define TEXTUREPACKERSPRITEMATERIALDATA_P_H

//
//  W A R N I N G
//  -------------
//
// This file is not part of the SDK's public API: the shader program of the sprite material.
//

#include <QtCore/qbytearray.h>
#include <QtQuick/qsgmaterial.h>

// Samples the current frame (and, when interpolating, the next one, blended by the progress)
// of the sheet. The shader sources are looked up on disk first, so a project may replace them;
// the interpolating program is compiled from them with SPRITE_INTERPOLATE defined.
class TexturePackerSpriteMaterialData : public QSGMaterialShader
{
public:
    explicit TexturePackerSpriteMaterialData(bool interpolating);

    // A shader source with SPRITE_INTERPOLATE defined.
    static QByteArray interpolatingSource(const QByteArray &source);

    char const *const *attributeNames() const override;
    void updateState(const RenderState &state, QSGMaterial *newMaterial,
                     QSGMaterial *oldMaterial) override;

protected:
    void initialize() override;
    const char *vertexShader() const override;
    const char *fragmentShader() const override;

private:
    const char *variant(const char *source, QByteArray &text) const;

    const bool m_interpolating;
    mutable QByteArray m_vertexSource;
    mutable QByteArray m_fragmentSource;
    int m_matrix = -1;
    int m_opacity = -1;
    int m_animData = -1;
    int m_animPos = -1;
};

#endif // TEXTUREPACKERSPRITEMATERIALDATA_P_H
