#ifndef RENDERCMDSCACHE_H
#define RENDERCMDSCACHE_H

#include <QtCore/qlist.h>
#include <QtCore/qrect.h>
#include <QtGui/qopengl.h>

#include <memory>

class ICachedGLFunctionCall;
class QOpenGLShaderProgram;
class QSGTexture;

struct Point
{
    float x;
    float y;
};

struct Color
{
    unsigned char r, g, b, a;
};

// One vertex of the triangle batch: 20 bytes.
struct BatchVertex
{
    float x, y;
    unsigned char r, g, b, a;
    float u, v;
};

// The GL operations of one frame of a skeleton, recorded while the scene graph synchronises and
// replayed on the render thread. Consecutive triangles of one texture are gathered into one
// indexed draw.
class RenderCmdsCache
{
public:
    enum ShaderType { ShaderTexture = 0, ShaderColor = 1 };

    static constexpr int MaxVertices = 2000;
    static constexpr int MaxIndices = 6000;

    // Builds the two programs: needs a current GL context.
    RenderCmdsCache();
    ~RenderCmdsCache();

    void setSkeletonRect(const QRectF &rect) { m_skeletonRect = rect; }
    void bindShader(ShaderType type);
    void blendFunc(GLenum source, GLenum destination);
    void drawColor(unsigned char r, unsigned char g, unsigned char b, unsigned char a);
    void lineWidth(float width);
    void pointSize(float size);
    void drawPoly(const Point *points, int count);
    void drawLine(const Point &from, const Point &to);
    void drawPoint(const Point &point);
    // Adds triangles to the batch; false, with nothing added, for a draw that cannot fit even an
    // empty batch (the caller names it in a warning).
    bool drawTriangles(QSGTexture *texture, const float *vertices, const float *uvs,
                       int vertexFloatCount, const int *triangles, int triangleCount,
                       const Color &color);
    void cacheTriangleDrawCall();
    void clear();
    void render();

    const QList<ICachedGLFunctionCall *> &commands() const { return m_commands; }
    // The number of recorded triangle draws.
    int drawCallCount() const;

private:
    void append(ICachedGLFunctionCall *command) { m_commands.append(command); }

    QList<ICachedGLFunctionCall *> m_commands;
    std::unique_ptr<BatchVertex[]> m_vertices;
    std::unique_ptr<GLushort[]> m_indices;
    int m_vertexCount = 0;
    int m_indexCount = 0;
    QSGTexture *m_texture = nullptr;
    QRectF m_skeletonRect;
    std::unique_ptr<QOpenGLShaderProgram> m_textureProgram;
    std::unique_ptr<QOpenGLShaderProgram> m_colorProgram;
};

#endif // RENDERCMDSCACHE_H
