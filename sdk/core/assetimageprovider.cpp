#include "assetimageprovider.h"

#include <QtCore/qrunnable.h>
#include <QtCore/qthreadpool.h>

namespace {
class EmptyImageResponse : public QQuickImageResponse
{
public:
    explicit EmptyImageResponse(const QString &id)
        : m_error(QStringLiteral("No asset library on this platform for \"%1\"").arg(id))
    {
    }

    QQuickTextureFactory *textureFactory() const override { return nullptr; }
    QString errorString() const override { return m_error; }

private:
    QString m_error;
};
} // namespace

AssetImageProvider::AssetImageProvider()
    : m_pool(new QThreadPool)
{
}

AssetImageProvider::~AssetImageProvider()
{
    m_pool->waitForDone();
    delete m_pool;
}

QQuickImageResponse *AssetImageProvider::requestImageResponse(const QString &id,
                                                              const QSize &requestedSize)
{
    Q_UNUSED(requestedSize)
    auto *response = new EmptyImageResponse(id);
    // The engine connects to finished() after this returns; a queued emission reaches it.
    m_pool->start(QRunnable::create([response] {
        QMetaObject::invokeMethod(response, &QQuickImageResponse::finished, Qt::QueuedConnection);
    }));
    return response;
}
