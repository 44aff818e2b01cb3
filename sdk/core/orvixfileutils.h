#ifndef ORVIXFILEUTILS_H
#define ORVIXFILEUTILS_H

#include <QtCore/qobject.h>
#include <QtCore/qurl.h>

// File and URL helpers; published as "fileUtils".
// Incomplete: only the resolver and URL helpers that engine setup needs are here so far.
class OrvixFileUtils : public QObject
{
    Q_OBJECT
public:
    explicit OrvixFileUtils(QObject *parent = nullptr);

    static QString engineBasePath();
    static QString engineBaseUrlPath();
    Q_INVOKABLE static QString findFileOrDirectoryIncludingResources(const QString &path);
    Q_INVOKABLE static QUrl getUrlByAddingSchemeToFilename(const QString &file);
};

#endif // ORVIXFILEUTILS_H
