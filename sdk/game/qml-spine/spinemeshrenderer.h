/*
 * Declares a framebuffer renderer that keeps its own copies of an item's images and geometry, so
 * drawing does not touch the item.
 */
#ifndef SPINEMESHRENDERER_H
#define SPINEMESHRENDERER_H

#include <QtGui/qimage.h>
#include <QtGui/qopengl.h>
#include <QtQuick/qquickframebufferobject.h>

#include <memory>
#include <vector>

class QOpenGLShaderProgram;
class QOpenGLTexture;

// Draws a mesh item's triangles into its framebuffer from copies taken while the scene graph
// synchronised; the mesh rectangle fills the framebuffer.
class SpineMeshRenderer : public QQuickFramebufferObject::Renderer
{
public:
    SpineMeshRenderer();
    // Defined in the source file, where the forward-declared OpenGL classes are complete, as
    // unique_ptr needs to delete them.
    ~SpineMeshRenderer() override;

    void render() override;
    QOpenGLFramebufferObject *createFramebufferObject(const QSize &size) override;
    void synchronize(QQuickFramebufferObject *item) override;

    const std::vector<float> &positions() const { return m_positions; }
    const std::vector<float> &texCoords() const { return m_texCoords; }
    const std::vector<GLuint> &indices() const { return m_indices; }

private:
    std::unique_ptr<QOpenGLShaderProgram> m_singleProgram;
    std::unique_ptr<QOpenGLShaderProgram> m_doubleProgram;
    std::unique_ptr<QOpenGLTexture> m_texture;
    std::unique_ptr<QOpenGLTexture> m_texture2;
    QImage m_image;
    QImage m_image2;
    // The item counts from 0, so -1 makes the first synchronisation take the images.
    int m_imageGeneration = -1;
    // Clip-space x and y in turn, two floats per vertex.
    std::vector<float> m_positions;
    std::vector<float> m_texCoords;
    std::vector<GLuint> m_indices;
    // Tells render() whether 16-bit indices are enough.
    GLuint m_maxIndex = 0;
    bool m_wideIndicesWarned = false;
};

#endif // SPINEMESHRENDERER_H
