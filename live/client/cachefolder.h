#ifndef CACHEFOLDER_H
#define CACHEFOLDER_H

#include <QtCore/qset.h>
#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>

// Folders of the project cache, created and removed without following symbolic links, so that
// a link planted in the cache never leads a write or a removal outside it.
class CacheFolder
{
public:
    // Creates folder, which lies below root, with every missing folder from root down to it.
    // Fails when root or any folder on the way is a symbolic link or not a folder. Folders above
    // root are created as usual.
    static bool makePath(const QString &root, const QString &folder);
    // Removes the folder with everything in it. A symbolic link is removed itself; nothing it
    // points to is touched, also not for links inside the folder.
    static bool remove(const QString &folder);
    // Removes every file below folder whose absolute path (folder, "/", its path inside) is not
    // in kept, then every folder below it that this leaves empty. Nothing happens when folder is
    // a symbolic link or not a folder; links inside are removed as entries, never followed.
    // Returns the paths removed.
    static QStringList removeAllBut(const QString &folder, const QSet<QString> &kept);
    // Whether path is a relative path of plain segments, which stays below the folder it is
    // taken in: no "..", ".", empty segment, backslash or drive.
    static bool isPlainRelativePath(const QString &path);
};

#endif // CACHEFOLDER_H
