#ifndef PROJECTFONTS_H
#define PROJECTFONTS_H

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

class QObject;

// A FontLoader keeps the font it added for a file's URL for the rest of the process: a font
// file of the project saved again under the same name would show the old font, also after a
// full reload.
namespace ProjectFonts {

// Whether the project file (its path relative to the project) is a font.
bool isFont(const QString &document);

// Puts the font file's current version in the place of the one that a FontLoader under one of
// the roots added for its URL, so that the next FontLoader of the URL shows the new font, as at
// a fresh start. False, with a warning, when that cannot be done.
bool reload(const QList<QObject *> &roots, const QString &filePath, const QString &document);

} // namespace ProjectFonts

#endif // PROJECTFONTS_H
