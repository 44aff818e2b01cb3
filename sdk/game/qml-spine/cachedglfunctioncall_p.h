/*
 * Holds GL operations as small heap objects, so that they can be recorded at one time and replayed
 * later through one virtual call. Each class copies the numbers, points, vertices or indices it is
 * constructed with, and keeps shader programs and textures as plain pointers. RenderCmdsCache
 * creates the objects in drawing order, runs invoke() on them in render() and ends them with
 * release() in clear().
 */
#ifndef CACHEDGLFUNCTIONCALL_P_H
#define CACHEDGLFUNCTIONCALL_P_H

#include "rendercmdscache.h"

#include <QtCore/qrect.h>
#include <QtGui/qcolor.h>
#include <QtGui/qopengl.h>

#include <array>
#include <vector>

class QOpenGLFunctions;
class QOpenGLShaderProgram;
class QSGTexture;

// One recorded GL operation, replayed on the render thread from its own copies of the data.
class ICachedGLFunctionCall
{
public:
    virtual void invoke() = 0;
    // Ends the object's life, so the caller must drop its pointer at once, and only objects made
    // with new may be recorded.
    virtual void release() { delete this; }
    virtual ~ICachedGLFunctionCall() = default;

    static QOpenGLFunctions *glFuncs();
};

class BindShader : public ICachedGLFunctionCall
{
public:
    BindShader(QOpenGLShaderProgram *program, const QRectF &rect)
        : m_program(program)
        , m_rect(rect)
    {
    }
    void invoke() override;

private:
    // Not owned: the program belongs to the RenderCmdsCache that recorded the command, so the
    // command must not outlive that cache.
    QOpenGLShaderProgram *m_program;
    QRectF m_rect;
};

class BlendFunction : public ICachedGLFunctionCall
{
public:
    BlendFunction(GLenum source, GLenum destination)
        : m_source(source)
        , m_destination(destination)
    {
    }
    void invoke() override;
    GLenum source() const { return m_source; }
    GLenum destination() const { return m_destination; }

private:
    GLenum m_source;
    GLenum m_destination;
};

class DrawColor : public ICachedGLFunctionCall
{
public:
    DrawColor(QOpenGLShaderProgram *program, const QColor &color)
        : m_program(program)
        , m_color(color)
    {
    }
    void invoke() override;
    QColor color() const { return m_color; }

private:
    QOpenGLShaderProgram *m_program;
    QColor m_color;
};

class LineWidth : public ICachedGLFunctionCall
{
public:
    explicit LineWidth(float width)
        : m_width(width)
    {
    }
    void invoke() override;

private:
    float m_width;
};

class PointSize : public ICachedGLFunctionCall
{
public:
    explicit PointSize(float size)
        : m_size(size)
    {
    }
    void invoke() override { }

private:
    float m_size;
};

// Points drawn as GL points, lines or a closed line loop, with the flat-colour program.
class DrawPrimitive : public ICachedGLFunctionCall
{
public:
    // The range constructor copies count points, so the caller's array may be reused or freed as
    // soon as this returns.
    DrawPrimitive(QOpenGLShaderProgram *program, GLenum mode, const Point *points, int count)
        : m_program(program)
        , m_mode(mode)
        , m_points(points, points + count)
    {
    }
    void invoke() override;
    GLenum mode() const { return m_mode; }
    const std::vector<Point> &points() const { return m_points; }

private:
    QOpenGLShaderProgram *m_program;
    GLenum m_mode;
    std::vector<Point> m_points;
};

class DrawPoint : public DrawPrimitive
{
public:
    DrawPoint(QOpenGLShaderProgram *program, const Point &point)
        : DrawPrimitive(program, GL_POINTS, &point, 1)
    {
    }
};

class DrawLine : public DrawPrimitive
{
public:
    // The temporary array lives until the base constructor has returned, which is long enough
    // because the base copies both points.
    DrawLine(QOpenGLShaderProgram *program, const Point &from, const Point &to)
        : DrawPrimitive(program, GL_LINES, std::array<Point, 2> {from, to}.data(), 2)
    {
    }
};

class DrawPolygon : public DrawPrimitive
{
public:
    // A line loop joins the last point back to the first, so four corners give four edges without
    // repeating the first corner.
    DrawPolygon(QOpenGLShaderProgram *program, const Point *points, int count)
        : DrawPrimitive(program, GL_LINE_LOOP, points, count)
    {
    }
};

class DrawTrigngles : public ICachedGLFunctionCall
{
public:
    // indexCount counts single indices, not triangles. Both arrays are copied because the cache
    // refills its batch buffers for the next draw.
    DrawTrigngles(QOpenGLShaderProgram *program, QSGTexture *texture, const BatchVertex *vertices,
                  int vertexCount, const GLushort *indices, int indexCount)
        : m_program(program)
        , m_texture(texture)
        , m_vertices(vertices, vertices + vertexCount)
        , m_indices(indices, indices + indexCount)
    {
    }
    void invoke() override;
    QSGTexture *texture() const { return m_texture; }
    const std::vector<BatchVertex> &vertices() const { return m_vertices; }
    const std::vector<GLushort> &indices() const { return m_indices; }

private:
    QOpenGLShaderProgram *m_program;
    // Only the pointer is kept, so unlike the vertices the texture is not preserved by recording
    // it.
    QSGTexture *m_texture;
    std::vector<BatchVertex> m_vertices;
    std::vector<GLushort> m_indices;
};

#endif // CACHEDGLFUNCTIONCALL_P_H
