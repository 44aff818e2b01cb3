#ifndef ORVIXFILEUTILS_H
#define ORVIXFILEUTILS_H

#include <QtCore/qbytearray.h>
#include <QtCore/qobject.h>
#include <QtCore/qstandardpaths.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qurl.h>
#include <QtGui/qimage.h>

#include <functional>

// File resolution, path and URL conversion, search paths, storage locations, reading, writing,
// listing and removing files, and opening them with the desktop's default application.
// Published as "fileUtils"; most operations are static and used directly by native code.
class OrvixFileUtils : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList searchPaths READ searchPaths)
    Q_PROPERTY(QString applicationDirPath READ applicationDirPath CONSTANT)
public:
    enum StorageLocation {
        DesktopLocation = QStandardPaths::DesktopLocation,
        DocumentsLocation = QStandardPaths::DocumentsLocation,
        FontsLocation = QStandardPaths::FontsLocation,
        ApplicationsLocation = QStandardPaths::ApplicationsLocation,
        MusicLocation = QStandardPaths::MusicLocation,
        MoviesLocation = QStandardPaths::MoviesLocation,
        PicturesLocation = QStandardPaths::PicturesLocation,
        TempLocation = QStandardPaths::TempLocation,
        HomeLocation = QStandardPaths::HomeLocation,
        DataLocation = QStandardPaths::DataLocation,
        CacheLocation = QStandardPaths::CacheLocation,
        GenericDataLocation = QStandardPaths::GenericDataLocation,
        RuntimeLocation = QStandardPaths::RuntimeLocation,
        ConfigLocation = QStandardPaths::ConfigLocation,
        DownloadLocation = QStandardPaths::DownloadLocation,
        GenericCacheLocation = QStandardPaths::GenericCacheLocation,
        GenericConfigLocation = QStandardPaths::GenericConfigLocation,
        AppDataLocation = QStandardPaths::AppDataLocation,
        AppConfigLocation = QStandardPaths::AppConfigLocation,
        AppLocalDataLocation = QStandardPaths::AppLocalDataLocation
    };
    Q_ENUM(StorageLocation)

    explicit OrvixFileUtils(QObject *parent = nullptr);

    QString applicationDirPath() const;

    // Base folders
    Q_INVOKABLE static QString engineBasePath();
    Q_INVOKABLE static QString engineBaseUrlPath();
    Q_INVOKABLE QUrl qmlEngineBaseUrlForObject(QObject *object) const;
    Q_INVOKABLE static QString getBasePath(QObject *sourceObject);

    // Resolution and existence
    Q_INVOKABLE static QString findFileOrDirectoryIncludingResources(const QString &path);
    Q_INVOKABLE static bool existsFileOrDirectoryIncludingResources(const QString &path);
    Q_INVOKABLE static bool existsFile(const QString &fileUrl);
    Q_INVOKABLE static bool existsFileWithoutAdoptions(const QString &fileUrl);
    Q_INVOKABLE static bool existsFileFromUrl(const QString &fileUrl);

    // Schemes and URLs
    Q_INVOKABLE static QString stripSchemeFromUrl(const QString &urlString);
    Q_INVOKABLE static QString stripSchemeFromUrl(const QUrl &filepath);
    Q_INVOKABLE static QString getFilenameWithoutSchemeAndResourcePath(const QUrl &filepath);
    Q_INVOKABLE static QString getAbsolutePathFromUrlString(const QString &filepath);
    Q_INVOKABLE static QUrl getUrlByAddingSchemeToFilename(const QString &file);
    Q_INVOKABLE static QUrl getPathUrl(const QString &urlString, QObject *sourceObject);
    Q_INVOKABLE static QUrl getPathUrl(const QString &urlString, const QUrl &sourcePath);
    Q_INVOKABLE static QString cropPathAndKeepFilename(const QString &path,
                                                       bool cropFileExtension = false);

    // Search paths
    Q_INVOKABLE void addSearchPath(const QString &path, int index = -1);
    Q_INVOKABLE void removeSearchPath(const QString &path);
    Q_INVOKABLE QStringList searchPaths() const;
    Q_INVOKABLE QUrl getMultiPathUrl(const QUrl &url, QObject *contextObject = nullptr);

    // Storage locations
    Q_INVOKABLE static QString storageLocation(OrvixFileUtils::StorageLocation type,
                                               const QString &path = QString());
    Q_INVOKABLE QString storageLocationDisplayName(OrvixFileUtils::StorageLocation location) const;
    Q_INVOKABLE static QString defaultWritablePath();
    static QString prependDefaultWritablePathIfFileIsRelative(const QString &path);

    // Reading
    Q_INVOKABLE static QString readFile(const QString &file);
    Q_INVOKABLE static QByteArray readFileBytes(const QString &file);

    // Writing, listing and removing. Relative names refer to the default writable path.
    // Writes replace a file atomically: a failed write leaves the previous content.
    Q_INVOKABLE static bool writeFile(const QString &file, const QString &stringData);
    Q_INVOKABLE static bool writeFile(const QString &file, const QByteArray &byteData);
    Q_INVOKABLE bool copyFile(const QString &source, const QString &destination);
    Q_INVOKABLE static bool removeFile(const QString &fileName);
    // Removes symbolic links inside the folder as links, never what they point to.
    Q_INVOKABLE static bool removeDir(const QString &dirName);
    Q_INVOKABLE static QStringList listFiles(const QUrl &path,
                                             const QStringList &nameFilter = QStringList());
    Q_INVOKABLE static bool saveImage(const QString &fileName, const QImage &image,
                                      int quality = -1);
    Q_INVOKABLE bool openFile(const QString &fileName);

private:
    static QString readablePath(const QString &file);
    static QByteArray readFileContents(const QString &file, bool textMode);
    static bool createParentFolder(const QString &path, const char *warning);
    // Writes the file through a temporary one that replaces it only when complete, so that a
    // failed or interrupted write leaves the previous content.
    static bool replaceFile(const QString &path, bool warnWhenNotOpened,
                            const std::function<bool(QIODevice *)> &write);

    QStringList m_searchPaths;
};

#endif // ORVIXFILEUTILS_H
