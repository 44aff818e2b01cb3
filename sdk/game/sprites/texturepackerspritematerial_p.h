#ifndef TEXTUREPACKERSPRITEMATERIAL_P_H
#define TEXTUREPACKERSPRITEMATERIAL_P_H

//
//  W A R N I N G
//  -------------
//
// This file is not part of the SDK's public API: the scene-graph material of the sprite item.
//

#include <QtCore/qpointer.h>
#include <QtGui/qvector2d.h>
#include <QtGui/qvector4d.h>
#include <QtQuick/qsggeometry.h>
#include <QtQuick/qsgmaterial.h>
#include <QtQuick/qsgtexture.h>

// The material of a sprite: the sheet texture and where in it the current (and, when
// interpolating, the next) frame lies. All sprites that interpolate share one material type,
// and all that do not share another, whose shader samples the sheet once per pixel instead of
// twice.
class TexturePackerSpriteMaterial : public QSGMaterial
{
public:
    // How two sprite materials are ordered. By state (the default): materials with the same
    // texture and the same frame values compare equal, so the renderer draws their sprites in
    // one batch. By address: every material differs from every other, one draw per sprite.
    enum CompareMode { CompareByState, CompareByAddress };
    static void setCompareMode(CompareMode mode);
    static CompareMode compareMode();

    // Four vertices of "vPos" (the vertex coordinate) and "vTex", 16 bytes each.
    static const QSGGeometry::AttributeSet &AnimatedSprite_AttributeSet();

    explicit TexturePackerSpriteMaterial(bool interpolating);

    bool interpolating() const { return m_interpolating; }

    QSGMaterialType *type() const override;
    QSGMaterialShader *createShader() const override;
    int compare(const QSGMaterial *other) const override;

    QPointer<QSGTexture> texture;
    float progress = 0;
    QVector4D animPos;
    QVector2D animData {1.0f, 1.0f};

private:
    const bool m_interpolating;
};

#endif // TEXTUREPACKERSPRITEMATERIAL_P_H
