#include "pdfpageprovider.h"

PdfPageProvider::PdfPageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

QImage PdfPageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    Q_UNUSED(id)
    Q_UNUSED(requestedSize)
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (size)
        *size = image.size();
    return image;
}
