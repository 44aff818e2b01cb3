/*
 * Records drawing as a list of command objects and replays it later with GL. Triangles first
 * collect in two fixed buffers; a change of texture or a full buffer turns the batch into one
 * command, while the other operations are appended at once. Callers must therefore call
 * cacheTriangleDrawCall() before recording anything that has to follow pending triangles, and once
 * more at the end. render() replays the list without emptying it; clear() deletes the commands.
 */
#include "rendercmdscache.h"

#include "cachedglfunctioncall_p.h"

#include <QtCore/qdebug.h>
#include <QtGui/qopenglfunctions.h>
#include <QtGui/qopenglshaderprogram.h>

namespace {

const char textureVertexShader[] = R"(
attribute highp vec2 a_position;
attribute lowp vec4 a_color;
attribute mediump vec2 a_texCoord;
uniform highp mat4 u_matrix;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main()
{
    gl_Position = u_matrix * vec4(a_position, 0.0, 1.0);
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

const char textureFragmentShader[] = R"(
uniform sampler2D u_texture;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main()
{
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

const char colorVertexShader[] = R"(
attribute highp vec2 a_position;
uniform highp mat4 u_matrix;
void main()
{
    gl_Position = u_matrix * vec4(a_position, 0.0, 1.0);
}
)";

const char colorFragmentShader[] = R"(
uniform mediump vec4 u_color;
void main()
{
    gl_FragColor = u_color;
}
)";

std::unique_ptr<QOpenGLShaderProgram> buildProgram(const char *vertex, const char *fragment)
{
    auto program = std::make_unique<QOpenGLShaderProgram>();
    program->addShaderFromSourceCode(QOpenGLShader::Vertex, vertex);
    program->addShaderFromSourceCode(QOpenGLShader::Fragment, fragment);
    // A failed link is only logged and the program is returned all the same, so the cache's
    // program pointers are not null.
    if (!program->link())
        qWarning() << "SkeletonRenderer: shader program failed to link:" << program->log();
    return program;
}

} // namespace

RenderCmdsCache::RenderCmdsCache()
    : m_vertices(new BatchVertex[MaxVertices])
    , m_indices(new GLushort[MaxIndices])
    , m_textureProgram(buildProgram(textureVertexShader, textureFragmentShader))
    , m_colorProgram(buildProgram(colorVertexShader, colorFragmentShader))
{
}

RenderCmdsCache::~RenderCmdsCache()
{
    // The list holds raw pointers and would not delete the commands itself.
    clear();
}

void RenderCmdsCache::bindShader(ShaderType type)
{
    // The rectangle is copied into the command here, so setSkeletonRect() has to come first to
    // affect it.
    if (type == ShaderTexture)
        append(new BindShader(m_textureProgram.get(), m_skeletonRect));
    else if (type == ShaderColor)
        append(new BindShader(m_colorProgram.get(), m_skeletonRect));
}

void RenderCmdsCache::blendFunc(GLenum source, GLenum destination)
{
    append(new BlendFunction(source, destination));
}

void RenderCmdsCache::drawColor(unsigned char r, unsigned char g, unsigned char b, unsigned char a)
{
    append(new DrawColor(m_colorProgram.get(), QColor(r, g, b, a)));
}

void RenderCmdsCache::lineWidth(float width)
{
    append(new LineWidth(width));
}

void RenderCmdsCache::pointSize(float size)
{
    append(new PointSize(size));
}

void RenderCmdsCache::drawPoly(const Point *points, int count)
{
    append(new DrawPolygon(m_colorProgram.get(), points, count));
}

void RenderCmdsCache::drawLine(const Point &from, const Point &to)
{
    append(new DrawLine(m_colorProgram.get(), from, to));
}

void RenderCmdsCache::drawPoint(const Point &point)
{
    append(new DrawPoint(m_colorProgram.get(), point));
}

bool RenderCmdsCache::drawTriangles(QSGTexture *texture, const float *vertices, const float *uvs,
                                    int vertexFloatCount, const int *triangles, int triangleCount,
                                    const Color &color)
{
    // Rounds up, so 7 floats make 4 vertices, the last one with y and v set to 0.
    const int vertexCount = (vertexFloatCount + 1) / 2;
    // triangleCount is a number of indices, not of triangles. This test precedes any change, so a
    // refused draw leaves the pending batch intact.
    if (vertexCount > MaxVertices || triangleCount > MaxIndices)
        return false;
    // Flushes before m_texture is replaced, since the pending triangles belong to the old one.
    // With 1990 vertices waiting, a draw of 20 more also flushes, as 2010 exceeds MaxVertices.
    if (texture != m_texture || m_vertexCount + vertexCount > MaxVertices
        || m_indexCount + triangleCount > MaxIndices)
        cacheTriangleDrawCall();
    m_texture = texture;
    // Indices are relative to the caller's vertices and are shifted by those already batched: with
    // 4 waiting, 0, 1, 2 become 4, 5, 6. This must run before the vertex loop moves m_vertexCount.
    for (int i = 0; i < triangleCount; ++i)
        m_indices[m_indexCount++] = GLushort(m_vertexCount + triangles[i]);
    for (int i = 0; i < vertexCount; ++i) {
        BatchVertex &v = m_vertices[m_vertexCount++];
        v.x = vertices[2 * i];
        v.y = 2 * i + 1 < vertexFloatCount ? vertices[2 * i + 1] : 0.f;
        v.r = color.r;
        v.g = color.g;
        v.b = color.b;
        v.a = color.a;
        v.u = uvs[2 * i];
        v.v = 2 * i + 1 < vertexFloatCount ? uvs[2 * i + 1] : 0.f;
    }
    return true;
}

void RenderCmdsCache::cacheTriangleDrawCall()
{
    // An empty batch records nothing, so extra calls are harmless. The command copies the used
    // part of the buffers, which can then be refilled from 0.
    if (m_vertexCount > 0 && m_indexCount > 0) {
        append(new DrawTrigngles(m_textureProgram.get(), m_texture, m_vertices.get(), m_vertexCount,
                                 m_indices.get(), m_indexCount));
    }
    m_vertexCount = 0;
    m_indexCount = 0;
}

void RenderCmdsCache::clear()
{
    for (ICachedGLFunctionCall *command : qAsConst(m_commands))
        command->release();
    m_commands.clear();
}

void RenderCmdsCache::render()
{
    QOpenGLFunctions *gl = ICachedGLFunctionCall::glFuncs();
    gl->glDisable(GL_DEPTH_TEST);
    gl->glClearColor(0, 0, 0, 0);
    gl->glClear(GL_COLOR_BUFFER_BIT);
    for (ICachedGLFunctionCall *command : qAsConst(m_commands))
        command->invoke();
}

int RenderCmdsCache::drawCallCount() const
{
    int count = 0;
    for (ICachedGLFunctionCall *command : m_commands) {
        // Triangles still waiting in the batch are not counted until they are flushed.
        if (dynamic_cast<DrawTrigngles *>(command))
            ++count;
    }
    return count;
}
