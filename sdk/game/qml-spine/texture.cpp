/*
 * Loads atlas page images and whole files for the skeleton runtime, which calls these hooks by
 * their fixed names. Creating a page allocates a Texture and stores it in rendererObject, and
 * disposing of the page deletes that same object.
 */
#include "texture.h"

#include "spineatlas.h"
#include "spineextension.h"

#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>

#include <cstring>

Texture::Texture(const QString &path)
    : m_name(path)
{
    if (!QFileInfo::exists(path))
        return;
    m_image = QImage(path);
    if (!m_image.isNull())
        m_size = m_image.size();
}

// Hooks of the skeleton runtime.

void _spAtlasPage_createTexture(spAtlasPage *page, const char *path)
{
    auto *texture = new Texture(QString::fromUtf8(path));
    page->rendererObject = texture;
    page->width = texture->size().width();
    page->height = texture->size().height();
}

void _spAtlasPage_disposeTexture(spAtlasPage *page)
{
    delete static_cast<Texture *>(page->rendererObject);
    page->rendererObject = nullptr;
}

char *_spUtil_readFile(const char *path, int *length)
{
    if (!path)
        return nullptr;
    QFile file(QString::fromUtf8(path));
    if (!file.exists() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return nullptr;
    const QByteArray bytes = file.readAll();
    auto *data = static_cast<char *>(_malloc(size_t(bytes.size()) + 1, __FILE__, __LINE__));
    std::memcpy(data, bytes.constData(), size_t(bytes.size()));
    // The extra byte ends the data with a zero, which the reported length leaves out, so it can be
    // read as a C string.
    data[bytes.size()] = '\0';
    *length = bytes.size();
    return data;
}
