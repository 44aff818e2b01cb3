/*
 * Resolves the permitted folders once at construction, then judges URLs by scheme, host and
 * canonical path.
 */
#include "urlopenpolicy.h"

#include <QtCore/qfileinfo.h>

UrlOpenPolicy::UrlOpenPolicy(const QStringList &fileFolders)
{
    for (const QString &folder : fileFolders) {
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        // A missing folder has an empty canonical path. Stored, it would reduce the prefix test to
        // "/" and match absolute paths everywhere.
        if (!canonical.isEmpty())
            m_fileFolders << canonical;
    }
}

bool UrlOpenPolicy::allows(const QUrl &url) const
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    if (scheme == QLatin1String("mailto"))
        return true;
    if (scheme != QLatin1String("file") || !url.host().isEmpty())
        return false;

    const QString path = QFileInfo(url.toLocalFile()).canonicalFilePath();
    if (path.isEmpty())
        return false;
    for (const QString &folder : m_fileFolders) {
        // The added slash keeps "/data/app" from matching "/data/app2/x".
        if (path == folder || path.startsWith(folder + QLatin1Char('/')))
            return true;
    }
    return false;
}
