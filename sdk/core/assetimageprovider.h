#ifndef ASSETIMAGEPROVIDER_H
#define ASSETIMAGEPROVIDER_H

#include <QtQuick/qquickimageprovider.h>

class QThreadPool;

// "image://imageasset/<id>": images of the device's photo library. This platform has no such
// library, so every request finishes on the provider's own thread pool without an image.
class AssetImageProvider : public QQuickAsyncImageProvider
{
public:
    AssetImageProvider();
    ~AssetImageProvider() override;

    QQuickImageResponse *requestImageResponse(const QString &id,
                                              const QSize &requestedSize) override;

private:
    QThreadPool *m_pool;
};

#endif // ASSETIMAGEPROVIDER_H
