#ifndef LOADEDFILES_H
#define LOADEDFILES_H

#include <QtCore/qstringlist.h>

// The files of a project other than its QML documents: scripts, pictures, fonts, sounds, data
// and the configuration. What reads such a file may keep what it read (a script's compiled
// functions, a picture, the configuration's values) or read it again when it runs (data a
// search reads); the hot reload does not tell which, and loads the project again so that it
// reads the new content.
namespace LoadedFiles {

// Whether a saved file of the project (its path relative to the project) is applied by a hot
// reload: QML documents and module listings.
bool isAppliedHot(const QString &document);

// Why a hot reload cannot show the saved files (paths relative to the project).
QString fullReloadReason(const QStringList &documents);

// The first document of the project in its folder (a QML document, a script, data or a module
// listing) whose text names the file by its name; empty when none does. Paths relative to the
// project.
QString documentNaming(const QString &projectFolder, const QString &document);

// Why a hot reload cannot show an added file that a document of the project names.
QString addedFileReason(const QString &document, const QString &namer);

// The singletons that a module listing (a qmldir file) declares and its version before did not.
QStringList newSingletons(const QByteArray &before, const QByteArray &after);

// Why a hot reload cannot show the singletons a module listing newly declares.
QString newSingletonReason(const QString &listing, const QStringList &singletons);

} // namespace LoadedFiles

#endif // LOADEDFILES_H
