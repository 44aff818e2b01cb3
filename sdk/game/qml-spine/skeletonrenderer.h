#ifndef SKELETONRENDERER_H
#define SKELETONRENDERER_H

#include <QtCore/qhash.h>
#include <QtQuick/qquickframebufferobject.h>

class QQuickWindow;
class QSGTexture;
class RenderCmdsCache;
class Texture;

// Draws a skeleton item into its framebuffer by replaying what the item recorded while the
// scene graph synchronised. Owns one GPU texture per atlas page image.
class SkeletonRenderer : public QQuickFramebufferObject::Renderer
{
public:
    SkeletonRenderer();
    ~SkeletonRenderer() override;

    void render() override;
    QOpenGLFramebufferObject *createFramebufferObject(const QSize &size) override;
    void synchronize(QQuickFramebufferObject *item) override;

    QSGTexture *getGLTexture(Texture *texture, QQuickWindow *window);
    void releaseTextures();

    RenderCmdsCache *cache() const { return m_cache; }

private:
    RenderCmdsCache *m_cache;
    QHash<QString, QSGTexture *> m_textures;
};

#endif // SKELETONRENDERER_H
