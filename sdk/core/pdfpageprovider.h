#ifndef PDFPAGEPROVIDER_H
#define PDFPAGEPROVIDER_H

#include <QtQuick/qquickimageprovider.h>

// Rendered pages of PDF documents ("image://pdfpage/<id>"). Not available on this platform:
// every request gets a 1×1 image.
class PdfPageProvider : public QQuickImageProvider
{
public:
    PdfPageProvider();

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};

#endif // PDFPAGEPROVIDER_H
