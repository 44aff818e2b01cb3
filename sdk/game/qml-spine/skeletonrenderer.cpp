/*
 * Connects a skeleton item with its framebuffer: synchronize() lets the item record into the
 * command cache, and render() replays that cache. Textures are made on first request and stored by
 * name, so a later request for the same name returns the stored one without looking at the image.
 */
#include "skeletonrenderer.h"

#include "rendercmdscache.h"
#include "skeletonanimationfbo.h"
#include "texture.h"

#include <QtGui/qopenglframebufferobject.h>
#include <QtQuick/qquickwindow.h>
#include <QtQuick/qsgtexture.h>

SkeletonRenderer::SkeletonRenderer()
    : m_cache(new RenderCmdsCache)
{
}

SkeletonRenderer::~SkeletonRenderer()
{
    delete m_cache;
    releaseTextures();
}

void SkeletonRenderer::render()
{
    m_cache->render();
}

QOpenGLFramebufferObject *SkeletonRenderer::createFramebufferObject(const QSize &size)
{
    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    return new QOpenGLFramebufferObject(size, format);
}

void SkeletonRenderer::synchronize(QQuickFramebufferObject *item)
{
    // An item of another type leaves the cache unchanged.
    if (auto *skeleton = qobject_cast<SkeletonAnimationFbo *>(item))
        skeleton->renderToCache(this, m_cache);
}

QSGTexture *SkeletonRenderer::getGLTexture(Texture *texture, QQuickWindow *window)
{
    if (!texture || texture->name().isEmpty() || !window)
        return nullptr;
    if (QSGTexture *existing = m_textures.value(texture->name()))
        return existing;
    // Nothing is stored for a missing image, so a later call can still succeed.
    if (!texture->image())
        return nullptr;
    QSGTexture *created = window->createTextureFromImage(*texture->image());
    created->setFiltering(QSGTexture::Linear);
    created->setMipmapFiltering(QSGTexture::Linear);
    m_textures.insert(texture->name(), created);
    return created;
}

void SkeletonRenderer::releaseTextures()
{
    qDeleteAll(m_textures);
    // Without this the hash would keep handing out deleted textures.
    m_textures.clear();
}
