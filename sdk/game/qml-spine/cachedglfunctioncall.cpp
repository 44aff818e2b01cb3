/*
 * Replays stored OpenGL state changes and draws, each invoke() working from the data its object
 * holds. Order matters: BindShader binds the program, sets the projection and enables the vertex
 * arrays, and the colour and draw calls rely on that. All of it needs a current OpenGL context on
 * the calling thread.
 */
#include "cachedglfunctioncall_p.h"

#include <QtGui/qmatrix4x4.h>
#include <QtGui/qopenglcontext.h>
#include <QtGui/qopenglfunctions.h>
#include <QtGui/qopenglshaderprogram.h>
#include <QtQuick/qsgtexture.h>

#include <cstddef>

QOpenGLFunctions *ICachedGLFunctionCall::glFuncs()
{
    return QOpenGLContext::currentContext()->functions();
}

void BindShader::invoke()
{
    QMatrix4x4 matrix;
    // Passing the lower edge as bottom makes y grow downwards: for a rectangle at (0, 0) sized 800
    // by 600, point (0, 0) maps to (-1, 1) and (800, 600) to (1, -1).
    matrix.ortho(float(m_rect.x()), float(m_rect.x() + m_rect.width()),
                 float(m_rect.y() + m_rect.height()), float(m_rect.y()), -1.f, 1.f);
    // Must precede setUniformValue, which acts on the bound program.
    m_program->bind();
    m_program->setUniformValue("u_matrix", matrix);
    for (const char *name : {"a_position", "a_color", "a_texCoord"}) {
        const int location = m_program->attributeLocation(name);
        // The location is -1 when the shader has no such active attribute, so one list serves
        // different shaders.
        if (location >= 0)
            m_program->enableAttributeArray(location);
    }
}

void BlendFunction::invoke()
{
    QOpenGLFunctions *gl = glFuncs();
    // One times source plus zero times destination is just the source, so blending can be switched
    // off with the same result.
    if (m_source == GL_ONE && m_destination == GL_ZERO) {
        gl->glDisable(GL_BLEND);
        return;
    }
    // Enabled every time, since an earlier call may have turned blending off.
    gl->glEnable(GL_BLEND);
    gl->glBlendFunc(m_source, m_destination);
}

void DrawColor::invoke()
{
    const int location = m_program->uniformLocation("u_color");
    if (location >= 0)
        m_program->setUniformValue(location, m_color);
}

void LineWidth::invoke()
{
    glFuncs()->glLineWidth(m_width);
}

void DrawPrimitive::invoke()
{
    const int location = m_program->attributeLocation("a_position");
    if (location < 0)
        return;
    // Passes a pointer into m_points, not a copy; the points must stay in place until glDrawArrays
    // has read them.
    m_program->setAttributeArray(location, GL_FLOAT, m_points.data(), 2, sizeof(Point));
    glFuncs()->glDrawArrays(m_mode, 0, GLsizei(m_points.size()));
}

void DrawTrigngles::invoke()
{
    // Without a texture, the current binding is left as it is.
    if (m_texture)
        m_texture->bind();
    const auto *base = reinterpret_cast<const char *>(m_vertices.data());
    const int position = m_program->attributeLocation("a_position");
    const int color = m_program->attributeLocation("a_color");
    const int texCoord = m_program->attributeLocation("a_texCoord");
    QOpenGLFunctions *gl = glFuncs();
    constexpr GLsizei stride = sizeof(BatchVertex);
    if (position >= 0)
        gl->glVertexAttribPointer(GLuint(position), 2, GL_FLOAT, GL_FALSE, stride,
                                  base + offsetof(BatchVertex, x));
    // Reads four consecutive bytes starting at r and normalises them, so 255 reaches the shader as
    // 1.0.
    if (color >= 0)
        gl->glVertexAttribPointer(GLuint(color), 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                  base + offsetof(BatchVertex, r));
    if (texCoord >= 0)
        gl->glVertexAttribPointer(GLuint(texCoord), 2, GL_FLOAT, GL_FALSE, stride,
                                  base + offsetof(BatchVertex, u));
    // Indices are 16 bits wide, so one call can address at most 65536 vertices.
    gl->glDrawElements(GL_TRIANGLES, GLsizei(m_indices.size()), GL_UNSIGNED_SHORT,
                       m_indices.data());
}
