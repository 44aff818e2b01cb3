/*
 * Draws one textured triangle mesh with OpenGL into the item's framebuffer. synchronize() copies
 * the images and the geometry, turning positions into clip space, and render() works from these
 * copies alone. Images are taken when the item's generation number differs, the mesh when the item
 * has flagged it. New images drop the textures, which render() then builds again. Triangles are
 * checked while they are copied, and an index without a vertex empties the list, so that render()
 * stops after clearing.
 */
#include "spinemeshrenderer.h"

#include "spinemeshitem.h"

#include <QtCore/qdebug.h>
#include <QtGui/qopenglcontext.h>
#include <QtGui/qopenglframebufferobject.h>
#include <QtGui/qopenglfunctions.h>
#include <QtGui/qopenglshaderprogram.h>
#include <QtGui/qopengltexture.h>

#include <algorithm>

namespace {

const char vertexShader[] = R"(
attribute highp vec2 a_position;
attribute mediump vec2 a_texCoord;
varying mediump vec2 v_texCoord;
void main()
{
    gl_Position = vec4(a_position, 0.0, 1.0);
    v_texCoord = a_texCoord;
}
)";

const char singleFragmentShader[] = R"(
uniform sampler2D u_texture;
varying mediump vec2 v_texCoord;
void main()
{
    gl_FragColor = texture2D(u_texture, v_texCoord);
}
)";

// The samples are added, alpha included, and a fixed-point framebuffer limits the sum to 1.
const char doubleFragmentShader[] = R"(
uniform sampler2D u_texture;
uniform sampler2D u_texture2;
varying mediump vec2 v_texCoord;
void main()
{
    gl_FragColor = texture2D(u_texture, v_texCoord) + texture2D(u_texture2, v_texCoord);
}
)";

std::unique_ptr<QOpenGLShaderProgram> buildProgram(const char *fragment)
{
    auto program = std::make_unique<QOpenGLShaderProgram>();
    program->addShaderFromSourceCode(QOpenGLShader::Vertex, vertexShader);
    program->addShaderFromSourceCode(QOpenGLShader::Fragment, fragment);
    // Locations take effect only at linking, so they are bound before link(); render() relies on 0
    // for positions and 1 for texture coordinates.
    program->bindAttributeLocation("a_position", 0);
    program->bindAttributeLocation("a_texCoord", 1);
    if (!program->link())
        qWarning() << "SpineMeshRenderer: shader program failed to link:" << program->log();
    return program;
}

std::unique_ptr<QOpenGLTexture> makeTexture(const QImage &image)
{
    auto texture = std::make_unique<QOpenGLTexture>(image, QOpenGLTexture::GenerateMipMaps);
    texture->setMinificationFilter(QOpenGLTexture::LinearMipMapLinear);
    texture->setMagnificationFilter(QOpenGLTexture::Linear);
    return texture;
}

// ((v - start) / extent - 0.5) * factor, with the centre for an empty extent.
float toClip(double v, double start, double extent, float factor)
{
    // Avoids dividing by zero when all vertices share one x or one y.
    if (extent == 0)
        return 0;
    // With start 10, extent 40 and factor 2, the value 10 gives -1, 30 gives 0 and 50 gives 1; a
    // factor of -2 swaps the signs.
    return float(((v - start) / extent - 0.5) * factor);
}

} // namespace

// Building the programs needs a current OpenGL context, which Qt provides while it calls
// createRenderer().
SpineMeshRenderer::SpineMeshRenderer()
    : m_singleProgram(buildProgram(singleFragmentShader))
    , m_doubleProgram(buildProgram(doubleFragmentShader))
{
}

SpineMeshRenderer::~SpineMeshRenderer() = default;

QOpenGLFramebufferObject *SpineMeshRenderer::createFramebufferObject(const QSize &size)
{
    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    return new QOpenGLFramebufferObject(size, format);
}

void SpineMeshRenderer::synchronize(QQuickFramebufferObject *quickItem)
{
    auto *item = qobject_cast<SpineMeshItem *>(quickItem);
    if (!item)
        return;
    if (item->imageGeneration() != m_imageGeneration) {
        m_imageGeneration = item->imageGeneration();
        m_image = item->image();
        m_image2 = item->image2();
        // Makes render() rebuild from the new images, and also drops a second texture that is no
        // longer wanted.
        m_texture.reset();
        m_texture2.reset();
    }
    // Checked after the images, so a change of image alone keeps the copied mesh.
    if (!item->rendererNeedsMeshUpdate())
        return;
    m_positions.clear();
    m_texCoords.clear();
    m_indices.clear();
    m_maxIndex = 0;
    const QRectF rect = item->meshRect();
    const QVariantList vertices = item->vertices();
    for (int i = 0; i + 1 < vertices.size(); i += 2) {
        m_positions.push_back(toClip(vertices.at(i).toDouble(), rect.x(), rect.width(), 2));
        // The negative factor flips y: the smallest mesh y lands at 1 and the largest at -1.
        m_positions.push_back(toClip(vertices.at(i + 1).toDouble(), rect.y(), rect.height(), -2));
    }
    for (const QVariant &uv : item->uvs())
        m_texCoords.push_back(uv.toFloat());
    // A vertex needs both values of its uv pair: index 3 reads entries 6 and 7, so eight must be
    // present.
    const int vertexCount = int(m_positions.size() / 2);
    for (int index : item->triangles()) {
        // A triangle naming a vertex without position or uv would read past the arrays.
        if (index < 0 || index >= vertexCount || 2 * index + 1 >= int(m_texCoords.size())) {
            qWarning("SpineMeshItem: triangle index %d has no vertex; the mesh is not drawn",
                     index);
            // Drops the triangles already accepted too, so a mesh is never drawn in part.
            m_indices.clear();
            break;
        }
        m_indices.push_back(GLuint(index));
        m_maxIndex = std::max(m_maxIndex, GLuint(index));
    }
    // Cleared after a bad index as well, so the warning comes once per mesh update and not in each
    // synchronisation.
    item->setRendererNeedsMeshUpdate(false);
}

void SpineMeshRenderer::render()
{
    QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
    // glClear() obeys the depth mask, so the depth buffer would keep its contents if writing were
    // off.
    gl->glDepthMask(GL_TRUE);
    gl->glClearColor(0, 0, 0, 0);
    gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Textures are built on the first draw after a change. Without a main image the framebuffer
    // stays transparent, even if there is a second image.
    if (!m_texture) {
        if (m_image.isNull())
            return;
        m_texture = makeTexture(m_image);
        if (!m_image2.isNull())
            m_texture2 = makeTexture(m_image2);
    }
    if (m_indices.empty())
        return;
    // 32-bit indices reach past vertex 65,535; OpenGL ES 2 offers them only through an
    // extension, and without it only meshes of up to 65,536 vertices can be drawn.
    QOpenGLContext *context = QOpenGLContext::currentContext();
    const bool wideIndices = !context->isOpenGLES()
            || context->hasExtension(QByteArrayLiteral("GL_OES_element_index_uint"));
    if (!wideIndices && m_maxIndex > 0xFFFF) {
        // render() runs repeatedly, so the flag limits the message to one per renderer.
        if (!m_wideIndicesWarned) {
            m_wideIndicesWarned = true;
            qWarning("SpineMeshItem: the mesh uses vertex %u, but this OpenGL ES context draws "
                     "at most 65,536 vertices; the mesh is not drawn",
                     m_maxIndex);
        }
        return;
    }
    gl->glFrontFace(GL_CW);
    gl->glCullFace(GL_FRONT);
    // Without culling, triangles of either winding are drawn, so the y flip in synchronize()
    // cannot hide them.
    gl->glDisable(GL_CULL_FACE);
    gl->glDisable(GL_DEPTH_TEST);
    gl->glEnable(GL_BLEND);
    // Alpha has its own factors so that the result is premultiplied, as the scene graph expects.
    // White at alpha 0.5 over the cleared buffer gives colour 0.5 and alpha 0.5; the colour
    // factors would give alpha 0.25.
    gl->glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    QOpenGLShaderProgram *program = m_texture2 ? m_doubleProgram.get() : m_singleProgram.get();
    program->bind();
    if (m_texture2) {
        m_texture->bind(0);
        m_texture2->bind(1);
        program->setUniformValue("u_texture", 0);
        program->setUniformValue("u_texture2", 1);
    } else {
        m_texture->bind(0);
        program->setUniformValue("u_texture", 0);
    }
    program->enableAttributeArray(0);
    program->enableAttributeArray(1);
    // The draw call reads two floats per vertex straight from these vectors, so they must stay
    // unchanged until it returns.
    program->setAttributeArray(0, GL_FLOAT, m_positions.data(), 2);
    program->setAttributeArray(1, GL_FLOAT, m_texCoords.data(), 2);
    if (wideIndices) {
        gl->glDrawElements(GL_TRIANGLES, GLsizei(m_indices.size()), GL_UNSIGNED_INT,
                           m_indices.data());
    } else {
        // Narrowing loses nothing, as larger indices have already returned above.
        const std::vector<GLushort> shortIndices(m_indices.begin(), m_indices.end());
        gl->glDrawElements(GL_TRIANGLES, GLsizei(shortIndices.size()), GL_UNSIGNED_SHORT,
                           shortIndices.data());
    }
    program->disableAttributeArray(0);
    program->disableAttributeArray(1);
    program->release();
    gl->glDisable(GL_BLEND);
    gl->glDisable(GL_DEPTH_TEST);
    gl->glDisable(GL_CULL_FACE);
    // Binding the second texture left unit 1 active; later code that binds without choosing a unit
    // expects unit 0.
    if (m_texture2)
        gl->glActiveTexture(GL_TEXTURE0);
}
