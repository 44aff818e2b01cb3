#include "texturepackerspritematerialdata_p.h"
#include "texturepackerspritematerial_p.h"

#include <orvixfileutils.h>

#include <QtGui/qopenglshaderprogram.h>
#include <QtGui/qvector3d.h>

static void initSpriteShaderResources()
{
    // The shaders ship in the SDK's resources, which a static library must register itself.
    static const bool registered = [] {
        Q_INIT_RESOURCE(resources_sprites);
        return true;
    }();
    Q_UNUSED(registered)
}

TexturePackerSpriteMaterialData::TexturePackerSpriteMaterialData(bool interpolating)
    : m_interpolating(interpolating)
{
    initSpriteShaderResources();
    setShaderSourceFile(QOpenGLShader::Vertex,
                        OrvixFileUtils::findFileOrDirectoryIncludingResources(
                                QStringLiteral("qml/Orvix/sprites/shaders/sprite.vert")));
    setShaderSourceFile(QOpenGLShader::Fragment,
                        OrvixFileUtils::findFileOrDirectoryIncludingResources(
                                QStringLiteral("qml/Orvix/sprites/shaders/sprite.frag")));
}

char const *const *TexturePackerSpriteMaterialData::attributeNames() const
{
    static const char *const names[] = {"vPos", "vTex", nullptr};
    return names;
}

QByteArray TexturePackerSpriteMaterialData::interpolatingSource(const QByteArray &source)
{
    // A "#version" line has to stay the first line of the source.
    const int version = source.indexOf("#version");
    const int at = version < 0 ? 0 : source.indexOf('\n', version) + 1;
    return QByteArray(source).insert(at, "#define SPRITE_INTERPOLATE\n");
}

const char *TexturePackerSpriteMaterialData::variant(const char *source, QByteArray &text) const
{
    text = m_interpolating ? interpolatingSource(source) : QByteArray(source);
    return text.constData();
}

const char *TexturePackerSpriteMaterialData::vertexShader() const
{
    return variant(QSGMaterialShader::vertexShader(), m_vertexSource);
}

const char *TexturePackerSpriteMaterialData::fragmentShader() const
{
    return variant(QSGMaterialShader::fragmentShader(), m_fragmentSource);
}

void TexturePackerSpriteMaterialData::initialize()
{
    m_matrix = program()->uniformLocation("qt_Matrix");
    m_opacity = program()->uniformLocation("qt_Opacity");
    m_animData = program()->uniformLocation("animData");
    m_animPos = program()->uniformLocation("animPos");
}

void TexturePackerSpriteMaterialData::updateState(const RenderState &state,
                                                  QSGMaterial *newMaterial, QSGMaterial *)
{
    auto *material = static_cast<TexturePackerSpriteMaterial *>(newMaterial);
    // The matrix is set even without a texture: a later draw with the same program relies on
    // it. Without a texture the sprite draws fully transparent instead of showing whatever
    // texture another item left bound.
    if (state.isMatrixDirty())
        program()->setUniformValue(m_matrix, state.combinedMatrix());
    if (!material->texture) {
        program()->setUniformValue(m_opacity, 0.0f);
        return;
    }
    material->texture->bind();
    program()->setUniformValue(m_opacity, state.opacity());
    program()->setUniformValue(
            m_animData,
            QVector3D(material->animData.x(), material->animData.y(), material->progress));
    program()->setUniformValue(m_animPos, material->animPos);
}
