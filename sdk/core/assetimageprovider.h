#ifndef ASSETIMAGEPROVIDER_H
#define ASSETIMAGEPROVIDER_H

#include <QtQuick/qquickimageprovider.h>

class QThreadPool;

// Images of the device's photo library ("image://imageasset/<id>"). This platform has no such
// library: every request finishes, without an image and with an error text, so that no image
// waits for it.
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
