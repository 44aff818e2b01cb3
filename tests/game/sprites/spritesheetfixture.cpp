/*
 * Paints coloured regions into an image in memory, saves it as a PNG and then describes the same
 * regions in a JSON text beside it. The JSON repeats the painted coordinates by hand, so the two
 * must change together. The picture is saved first; if that fails, an empty string is returned
 * before any JSON is written.
 */
#include "spritesheetfixture.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>

namespace SpriteSheetFixture {

QString writeText(const QString &path, const QByteArray &text)
{
    // Opening a file for writing does not create missing folders, so the parent path is made
    // first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return QString();
    return path;
}

QString write(const QString &folder)
{
    QImage image(64, 32, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so the parts that no frame covers have to be
    // cleared.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(0, 0, 16, 16, Qt::red);
    painter.fillRect(16, 0, 16, 16, Qt::green);
    painter.fillRect(32, 0, 16, 16, Qt::blue);
    // The rotated frame's 16 x 8 region: the picture's lower half became the left half, its
    // top-left quarter the upper right, its top-right quarter the lower right.
    painter.fillRect(48, 0, 8, 8, RotBottom);
    painter.fillRect(56, 0, 8, 4, RotTopLeft);
    painter.fillRect(56, 4, 8, 4, RotTopRight);
    painter.fillRect(0, 16, 8, 16, Qt::white);
    painter.end();
    QDir().mkpath(folder);
    if (!image.save(folder + QStringLiteral("/sheet.png")))
        return QString();

    // The rotated frame is listed with its upright size, w 8 and h 16, although it covers 16 x 8
    // pixels from (48, 0).
    const QByteArray json = R"({
  "frames": {
    "f0": {"frame": {"x":0,"y":0,"w":16,"h":16}, "rotated": false, "trimmed": false,
           "spriteSourceSize": {"x":0,"y":0,"w":16,"h":16}, "sourceSize": {"w":16,"h":16}},
    "f1": {"frame": {"x":16,"y":0,"w":16,"h":16}, "rotated": false, "trimmed": false,
           "spriteSourceSize": {"x":0,"y":0,"w":16,"h":16}, "sourceSize": {"w":16,"h":16}},
    "f2": {"frame": {"x":32,"y":0,"w":16,"h":16}, "rotated": false, "trimmed": false,
           "spriteSourceSize": {"x":0,"y":0,"w":16,"h":16}, "sourceSize": {"w":16,"h":16}},
    "rot": {"frame": {"x":48,"y":0,"w":8,"h":16}, "rotated": true, "trimmed": false,
            "spriteSourceSize": {"x":0,"y":0,"w":8,"h":16}, "sourceSize": {"w":8,"h":16}},
    "trim": {"frame": {"x":0,"y":16,"w":8,"h":16}, "rotated": false, "trimmed": true,
             "spriteSourceSize": {"x":8,"y":0,"w":8,"h":16}, "sourceSize": {"w":16,"h":16}}
  },
  "meta": {"app": "test", "version": "1.0", "image": "sheet.png", "format": "RGBA8888",
           "size": {"w":64,"h":32}, "scale": "1", "smartupdate": "none"}
})";
    return writeText(folder + QStringLiteral("/sheet.json"), json);
}

} // namespace SpriteSheetFixture
