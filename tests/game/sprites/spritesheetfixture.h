#ifndef SPRITESHEETFIXTURE_H
#define SPRITESHEETFIXTURE_H

#include <QtCore/qstring.h>
#include <QtGui/qcolor.h>

// A small sprite sheet written to a folder: "sheet.png" (64 x 32) and "sheet.json".
//   "f0", "f1", "f2": 16 x 16 squares in red, green and blue, side by side from (0, 0).
//   "rot": an upright 8 x 16 picture stored a quarter turn clockwise at (48, 0): its top-left
//          quarter yellow, its top-right quarter cyan, its lower half magenta.
//   "trim": a 16 x 16 picture whose only content is its white right half, trimmed to 8 x 16.
namespace SpriteSheetFixture {

const QColor RotTopLeft = Qt::yellow;
const QColor RotTopRight = Qt::cyan;
const QColor RotBottom = Qt::magenta;

// Writes the sheet into the folder; returns the path of the JSON file (empty on failure).
QString write(const QString &folder);

// Writes text as a file; returns its path (empty on failure).
QString writeText(const QString &path, const QByteArray &text);

} // namespace SpriteSheetFixture

#endif // SPRITESHEETFIXTURE_H
