#ifndef PDFPAGEPROVIDER_H
#define PDFPAGEPROVIDER_H

#include <QtQuick/qquickimageprovider.h>

// "image://pdfpage/<id>": rendered pages of PDF documents. Without a PDF renderer on this
// platform every page is a 1×1 image.
class PdfPageProvider : public QQuickImageProvider
{
public:
    PdfPageProvider();

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};

#endif // PDFPAGEPROVIDER_H
