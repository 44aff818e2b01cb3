#ifndef TEXTURE_H
#define TEXTURE_H

#include <QtCore/qsize.h>
#include <QtCore/qstring.h>
#include <QtGui/qimage.h>

// The image of an atlas page, kept as the page's renderer object. The renderer makes its GPU
// texture from the image, found again by the name (the image path).
class Texture
{
public:
    explicit Texture(const QString &path);

    QString name() const { return m_name; }
    QSize size() const { return m_size; } // (-1, -1) when the image is missing
    const QImage *image() const { return m_image.isNull() ? nullptr : &m_image; }

private:
    QString m_name;
    QSize m_size {-1, -1};
    QImage m_image;
};

#endif // TEXTURE_H
