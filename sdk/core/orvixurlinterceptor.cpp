/*
 * Rewrites the URLs that the QML engine asks for: a qrc path missing from the resources is looked
 * up under the base path, and the file selector then picks a variant of the result. Without a
 * selector the original URL is returned unchanged.
 */
#include "orvixurlinterceptor.h"

#include <QtCore/qdebug.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qfileselector.h>

QUrl OrvixUrlInterceptor::intercept(const QUrl &url, DataType type)
{
    if (type == QmldirFile)
        return url;

    QUrl candidate = url;
    if (!m_basePath.isEmpty() && url.scheme() == QLatin1String("qrc")) {
        QString resourcePath = QLatin1Char(':') + url.path(QUrl::FullyDecoded);
        if (!QFileInfo::exists(resourcePath)) {
            resourcePath.replace(QLatin1String(":/"), m_basePath);
            const QUrl local(resourcePath);
            if (QFileInfo::exists(local.toLocalFile()))
                candidate = local;
        }
    }

    if (m_fileSelector)
        return m_fileSelector->select(candidate);

    qWarning() << "OXUrlInterceptor: m_fileSelector is null, cannot change url path" << url
               << ", modified path:" << candidate;
    return url;
}
