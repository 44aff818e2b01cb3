// The sprite item's sheet reader and the process-wide caches of parsed sheets and textures.
#include "texturepackerspriteinternal.h"
#include "texturepackerspritematerial_p.h"

#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qjsondocument.h>
#include <QtCore/qjsonobject.h>
#include <QtGui/qimagereader.h>
#include <QtQml/qqmlfile.h>
#include <QtQuick/qquickwindow.h>
#include <QtQuick/qsgtexture.h>

// Keyed by the sheet's URL. readMeta() adds an entry only for a sheet with a non-empty "meta"
// object, so a failed read leaves no trace here.
QHash<QUrl, TexturePackerSpriteInternal::FileInfo> TexturePackerSpriteInternal::s_fileInfo;
// Keyed by image path, so sheets that name the same image share one texture. The QPointer turns
// null when the texture is deleted, while its key stays behind.
QHash<QString, QPointer<QSGTexture>> TexturePackerSpriteInternal::s_textures;

namespace {

// A missing or non-numeric member reads as 0, so an absent rectangle becomes an empty one at the
// origin.
QRect readRect(const QJsonObject &object)
{
    return QRect(object.value(QLatin1String("x")).toInt(), object.value(QLatin1String("y")).toInt(),
                 object.value(QLatin1String("w")).toInt(),
                 object.value(QLatin1String("h")).toInt());
}

QSize readSize(const QJsonObject &object)
{
    return QSize(object.value(QLatin1String("w")).toInt(),
                 object.value(QLatin1String("h")).toInt());
}

QString readString(const QJsonObject &object, const char *key, const char *fallback)
{
    return object.value(QLatin1String(key)).toString(QLatin1String(fallback));
}

} // namespace

bool TexturePackerSpriteInternal::isSheetCached(const QUrl &source)
{
    return s_fileInfo.contains(source);
}

TexturePackerSpriteInternal::FileInfo TexturePackerSpriteInternal::cachedSheet(const QUrl &source)
{
    return s_fileInfo.value(source);
}

// Null both for an unknown path and for one whose texture has been deleted since.
QSGTexture *TexturePackerSpriteInternal::cachedTexture(const QString &imagePath)
{
    return s_textures.value(imagePath).data();
}

QString TexturePackerSpriteInternal::refinePath(const QUrl &url) const
{
    return QQmlFile::urlToLocalFileOrQrc(url);
}

// The leading slash makes the whole folder name count: a sheet in "/game/+hd2" gets 0.25 and one
// in "/game/+hd" gets 0.5, while "/game/my+hd" stays at 1.
float TexturePackerSpriteInternal::getScaleFromDirectoryName(const QFileInfo &file)
{
    const QString folder = file.absolutePath();
    if (folder.endsWith(QLatin1String("/+hd2"), Qt::CaseInsensitive))
        return 0.25f;
    if (folder.endsWith(QLatin1String("/+hd"), Qt::CaseInsensitive))
        return 0.5f;
    return 1.0f;
}

// Parses a sheet once per URL. When the file can't be opened nothing is cached, so the next call
// tries the disk again.
void TexturePackerSpriteInternal::readFile()
{
    if (s_fileInfo.contains(m_source))
        return;
    const QString path = refinePath(m_source);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote().nospace()
                << "Warning: TexturePackerSpriteInternal could not open sprite from file source: \""
                << path << "\".";
        return;
    }
    // Malformed JSON gives an empty object here, which readMeta() then turns down without a cache
    // entry.
    QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
    const QFileInfo fileInfo(path);
    // This order matters: readFrames() fills the entry that readMeta() inserts, and does nothing
    // when there is none.
    readMeta(json, fileInfo);
    readFrames(json);
}

void TexturePackerSpriteInternal::readMeta(QJsonObject &json, const QFileInfo &file)
{
    const QJsonObject meta = json.value(QLatin1String("meta")).toObject();
    if (meta.isEmpty())
        return;
    FileInfo info;
    info.app = readString(meta, "app", "invalid app");
    info.version = readString(meta, "version", "invalid version");
    // The sheet names its image relative to its own folder, so the path is built from there.
    info.image
            = file.absolutePath() + QLatin1Char('/') + readString(meta, "image", "invalid_image");
    info.format = readString(meta, "format", "invalid format");
    const QSize size = readSize(meta.value(QLatin1String("size")).toObject());
    info.width = size.width();
    info.height = size.height();
    info.scale = getScaleFromDirectoryName(file);
    info.smartupdate = readString(meta, "smartupdate", "invalid smartupdate");
    s_fileInfo.insert(m_source, info);
}

void TexturePackerSpriteInternal::readFrames(QJsonObject &json)
{
    auto entry = s_fileInfo.find(m_source);
    if (entry == s_fileInfo.end())
        return;
    // Frames are expected as an object keyed by frame name; an array would read as an empty object
    // and give a sheet without frames.
    const QJsonObject frames = json.value(QLatin1String("frames")).toObject();
    for (auto it = frames.constBegin(); it != frames.constEnd(); ++it) {
        const QJsonObject object = it.value().toObject();
        FrameInfo frame;
        frame.frame = readRect(object.value(QLatin1String("frame")).toObject());
        frame.spriteSourceSize
                = readRect(object.value(QLatin1String("spriteSourceSize")).toObject());
        frame.sourceSize = readSize(object.value(QLatin1String("sourceSize")).toObject());
        frame.rotated = object.value(QLatin1String("rotated")).toBool();
        frame.trimmed = object.value(QLatin1String("trimmed")).toBool();
        entry->frames.insert(it.key(), frame);
    }
}

// Points the material at the sheet's texture, from the cache if it is still alive there. The early
// returns for a missing source or image path leave m_imageDirty as it was; a failed image read
// still clears it.
void TexturePackerSpriteInternal::reloadImage()
{
    if (m_source.isEmpty())
        return;
    const FileInfo *info = sheet();
    const QString path = info ? info->image : QString();
    if (path.isEmpty())
        return;
    auto entry = s_textures.find(path);
    // An entry whose texture was deleted meanwhile is loaded again.
    if (entry == s_textures.end() || entry->isNull()) {
        QImageReader reader(path);
        const QImage image = reader.read();
        if (image.isNull()) {
            qWarning().noquote().nospace()
                    << "Warning: TexturePackerSprite could not load the image \"" << path
                    << "\" specified in \"" << m_source.toString() << "\".";
            if (m_material)
                m_material->texture = nullptr;
        } else if (m_material && window()) {
            // The window hands ownership of the new texture to the caller. The cache and the
            // material hold only weak pointers, and clearCache() is what deletes it.
            QSGTexture *texture
                    = window()->createTextureFromImage(image, QQuickWindow::TextureHasAlphaChannel);
            s_textures.insert(path, texture);
            m_material->texture = texture;
        }
    } else if (m_material) {
        m_material->texture = entry->data();
    }
    updateSmooth(smooth());
    // A clock that isn't running is left alone, so loading an image doesn't set it going.
    if (m_clock.getRunning())
        m_clock.restart();
    m_imageDirty = false;
}

// Empties the caches for the whole process, not just for this item: sheets and images are read
// from disk again when next needed.
void TexturePackerSpriteInternal::clearCache()
{
    for (const QPointer<QSGTexture> &texture : qAsConst(s_textures)) {
        // Deletion is deferred to the event loop of the texture's thread; once it happens,
        // QPointers in the materials turn null by themselves.
        if (texture)
            texture->deleteLater();
    }
    m_clearRequested = true;
    update();
    s_textures.clear();
    s_fileInfo.clear();
}
