/*
 * Answers each page request with one transparent pixel and reports a size of 1×1, whatever the id
 * or requested size.
 */
#include "pdfpageprovider.h"

PdfPageProvider::PdfPageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

QImage PdfPageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    Q_UNUSED(id)
    Q_UNUSED(requestedSize)
    if (size)
        *size = QSize(1, 1);
    QImage image(1, 1, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}
