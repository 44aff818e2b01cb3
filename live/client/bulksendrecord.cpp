/*
 * Collects the folders and files of one bulk send in two sets, from which finish() works out the
 * leftovers to delete. The deferred reload is kept apart: begin() and finish() leave it alone, and
 * it ends with takeDeferredReload() or abandon().
 */
#include "bulksendrecord.h"

#include "cachefolder.h"

void BulkSendRecord::begin()
{
    m_projectFolders.clear();
    m_storedFiles.clear();
}

void BulkSendRecord::noteProjectFolder(const QString &folder)
{
    // An empty name is not recorded, so finish() does not sweep it.
    if (!folder.isEmpty())
        m_projectFolders.insert(folder);
}

void BulkSendRecord::noteStoredFile(const QString &path)
{
    m_storedFiles.insert(path);
}

void BulkSendRecord::deferReload(bool forceFullReload)
{
    m_reloadDeferred = true;
    // Once forced, the reload stays forced, even if a plain request follows.
    m_forceFullReload = m_forceFullReload || forceFullReload;
}

QStringList BulkSendRecord::finish()
{
    QStringList removed;
    for (const QString &folder : qAsConst(m_projectFolders))
        removed += CacheFolder::removeAllBut(folder, m_storedFiles);
    begin();
    return removed;
}

void BulkSendRecord::abandon()
{
    begin();
    m_reloadDeferred = false;
    m_forceFullReload = false;
}

bool BulkSendRecord::takeDeferredReload(bool *forceFullReload)
{
    const bool deferred = m_reloadDeferred;
    *forceFullReload = m_forceFullReload;
    m_reloadDeferred = false;
    m_forceFullReload = false;
    return deferred;
}
