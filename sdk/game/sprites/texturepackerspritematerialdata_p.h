#ifndef TEXTUREPACKERSPRITEMATERIALDATA_P_H
#define TEXTUREPACKERSPRITEMATERIALDATA_P_H

//
//  W A R N I N G
//  -------------
//
// This file is not part of the SDK's public API: the shader program of the sprite material.
//

#include <QtQuick/qsgmaterial.h>

// Samples the current frame (and the next one, blended by the progress) of the sheet. The
// shader sources are looked up on disk first, so a project may replace them.
class TexturePackerSpriteMaterialData : public QSGMaterialShader
{
public:
    TexturePackerSpriteMaterialData();

    char const *const *attributeNames() const override;
    void updateState(const RenderState &state, QSGMaterial *newMaterial,
                     QSGMaterial *oldMaterial) override;

protected:
    void initialize() override;

private:
    int m_matrix = -1;
    int m_opacity = -1;
    int m_animData = -1;
    int m_animPos = -1;
};

#endif // TEXTUREPACKERSPRITEMATERIALDATA_P_H
