#include "assetimageprovider.h"

#include <QtCore/qrunnable.h>
#include <QtCore/qthreadpool.h>

namespace {
// Finishes on the thread it lives on (the engine's image reader) through that thread's event
// queue, so always after the reader has connected to it.
class AssetImageResponse : public QQuickImageResponse
{
    Q_OBJECT
public:
    QString errorString() const override { return m_error; }
    QQuickTextureFactory *textureFactory() const override { return nullptr; }

    void finish(const QString &error)
    {
        m_error = error;
        emit finished();
    }

private:
    QString m_error;
};

// Carries the result from the pool thread to the response. Lives on the response's thread; a
// queued connection drops the result when the engine has deleted the response meanwhile.
class AssetResultNotifier : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void ready(const QString &error);
};

class AssetLookup : public QRunnable
{
public:
    AssetLookup(AssetResultNotifier *notifier, const QString &id)
        : m_notifier(notifier)
        , m_id(id)
    {
    }

    void run() override
    {
        emit m_notifier->ready(QStringLiteral("No asset library on this platform: %1").arg(m_id));
        m_notifier->deleteLater();
    }

private:
    AssetResultNotifier *m_notifier;
    QString m_id;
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
    auto *response = new AssetImageResponse;
    auto *notifier = new AssetResultNotifier;
    QObject::connect(notifier, &AssetResultNotifier::ready, response, &AssetImageResponse::finish,
                     Qt::QueuedConnection);
    m_pool->start(new AssetLookup(notifier, id));
    return response;
}

#include "assetimageprovider.moc"
