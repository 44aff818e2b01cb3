#ifndef LOADEDFILES_H
#define LOADEDFILES_H

#include <QtCore/qstringlist.h>

// The files of a project other than its QML documents: scripts, pictures, fonts, sounds, data
// and the configuration. Whatever reads such a file keeps what it read (a script's compiled
// functions, a picture, the configuration's values), so a hot reload cannot show its new
// version; the project is loaded again instead.
namespace LoadedFiles {

// Whether a saved file of the project (its path relative to the project) is applied by a hot
// reload: QML documents and module listings.
bool isAppliedHot(const QString &document);

// Why a hot reload cannot show the saved files (paths relative to the project).
QString fullReloadReason(const QStringList &documents);

} // namespace LoadedFiles

#endif // LOADEDFILES_H
