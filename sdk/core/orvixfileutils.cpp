#include "orvixfileutils.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qdir.h>
#include <QtCore/qfileinfo.h>

OrvixFileUtils::OrvixFileUtils(QObject *parent)
    : QObject(parent)
{
}

QString OrvixFileUtils::engineBasePath()
{
    return QCoreApplication::applicationDirPath();
}

QString OrvixFileUtils::engineBaseUrlPath()
{
    return QStringLiteral("file://") + engineBasePath();
}

QString OrvixFileUtils::findFileOrDirectoryIncludingResources(const QString &path)
{
    const QLatin1String qrcPrefix("qrc:/");
    const QLatin1String resourcePrefix(":/");
    QStringList candidates {path};
    if (QDir::isRelativePath(path))
        candidates << engineBasePath() + QLatin1Char('/') + path;
    if (path.startsWith(qrcPrefix))
        candidates << resourcePrefix + path.mid(qrcPrefix.size());
    if (!path.startsWith(resourcePrefix) && !path.startsWith(qrcPrefix))
        candidates << resourcePrefix + path;
    else if (path.startsWith(resourcePrefix))
        candidates << path.mid(resourcePrefix.size());
    else
        candidates << path.mid(qrcPrefix.size());

    for (const QString &candidate : qAsConst(candidates)) {
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return QString();
}

QUrl OrvixFileUtils::getUrlByAddingSchemeToFilename(const QString &file)
{
    QString text = file;
    if (text.startsWith(QLatin1String("file::/")))
        text = QLatin1String("qrc") + text.mid(4);
    else if (text.startsWith(QLatin1String(":/")))
        text.prepend(QLatin1String("qrc"));
    else if (!text.startsWith(QLatin1String("file:")) && !text.startsWith(QLatin1String("qrc:"))
             && !text.startsWith(QLatin1String("assets:")))
        text.prepend(QLatin1String("file://"));
    return QUrl(text, QUrl::TolerantMode);
}
