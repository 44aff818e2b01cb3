#ifndef BULKSENDRECORD_H
#define BULKSENDRECORD_H

#include <QtCore/qset.h>
#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>

// What one bulk send of a live server did to the project cache: the project folders it named
// and the files it stored. A bulk send carries the whole project, so when it ends, a file in
// one of those folders that it did not store is one the project no longer has. A reload asked
// for while it runs waits for its end, so that it loads the project as the bulk send left it.
//
// Used on the store's worker thread only, in order with the file jobs.
class BulkSendRecord
{
public:
    // Starts a record of its own; what an earlier bulk send noted is forgotten.
    void begin();
    void noteProjectFolder(const QString &folder);
    void noteStoredFile(const QString &path);
    void deferReload(bool forceFullReload);

    // Removes from the named project folders every file this bulk send did not store and
    // forgets the record. Returns the paths removed.
    QStringList finish();
    // Forgets the record without removing anything: a bulk send cut short did not carry the
    // whole project. The reload it held back is dropped too.
    void abandon();
    // Whether a reload waits for the end, and whether it was a forced one; the wait ends.
    bool takeDeferredReload(bool *forceFullReload);

private:
    QSet<QString> m_projectFolders;
    QSet<QString> m_storedFiles;
    bool m_reloadDeferred = false;
    bool m_forceFullReload = false;
};

#endif // BULKSENDRECORD_H
