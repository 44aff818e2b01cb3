/*
 * Gives the scene graph renderer what it needs to batch sprites: a type, a shader and an ordering
 * of materials. The renderer tells types apart by the address that type() returns, then asks
 * compare(), where 0 means that two sprites may share a draw call. One process-wide mode, read at
 * each compare(), decides how fine that ordering is.
 */
#include "texturepackerspritematerial_p.h"
#include "texturepackerspritematerialdata_p.h"

#include <QtCore/qatomic.h>

namespace {

// Atomic because it may be set on one thread while the render thread compares materials; relaxed
// access is enough, as no other data is published through it.
QBasicAtomicInt s_compareMode
        = Q_BASIC_ATOMIC_INITIALIZER(TexturePackerSpriteMaterial::CompareByState);

template<typename T>
int order(const T &a, const T &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

void TexturePackerSpriteMaterial::setCompareMode(CompareMode mode)
{
    s_compareMode.storeRelaxed(mode);
}

TexturePackerSpriteMaterial::CompareMode TexturePackerSpriteMaterial::compareMode()
{
    return CompareMode(s_compareMode.loadRelaxed());
}

const QSGGeometry::AttributeSet &TexturePackerSpriteMaterial::AnimatedSprite_AttributeSet()
{
    static const QSGGeometry::Attribute attributes[] = {
            QSGGeometry::Attribute::create(0, 2, QSGGeometry::FloatType, true),
            QSGGeometry::Attribute::create(1, 2, QSGGeometry::FloatType),
    };
    static const QSGGeometry::AttributeSet set = {2, 4 * sizeof(float), attributes};
    return set;
}

TexturePackerSpriteMaterial::TexturePackerSpriteMaterial(bool interpolating)
    : m_interpolating(interpolating)
{
    setFlag(Blending, true);
}

QSGMaterialType *TexturePackerSpriteMaterial::type() const
{
    static QSGMaterialType oneFrame;
    static QSGMaterialType twoFrames;
    return m_interpolating ? &twoFrames : &oneFrame;
}

QSGMaterialShader *TexturePackerSpriteMaterial::createShader() const
{
    return new TexturePackerSpriteMaterialData(m_interpolating);
}

int TexturePackerSpriteMaterial::compare(const QSGMaterial *other) const
{
    if (compareMode() == CompareByAddress)
        return order<const QSGMaterial *>(this, other);
    // The cast holds because the renderer compares materials of equal type(), and both types
    // handed out here belong to this class.
    const auto *that = static_cast<const TexturePackerSpriteMaterial *>(other);
    if (int c = order<const QSGTexture *>(texture.data(), that->texture.data()))
        return c;
    if (int c = order(progress, that->progress))
        return c;
    for (int i = 0; i < 4; ++i) {
        if (int c = order(animPos[i], that->animPos[i]))
            return c;
    }
    if (int c = order(animData.x(), that->animData.x()))
        return c;
    return order(animData.y(), that->animData.y());
}
