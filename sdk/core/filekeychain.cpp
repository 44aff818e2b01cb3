/*
 * Keeps string entries in one JSON object on disk and holds none of them in memory between calls.
 * Every read loads the whole file; a write or removal loads it, changes the map and saves it as a
 * whole. A failed load stops the change before save() can replace the file.
 */
#include "filekeychain.h"

#include <QtCore/qdebug.h>
#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qjsondocument.h>
#include <QtCore/qjsonobject.h>
#include <QtCore/qsavefile.h>
#include <QtCore/qstandardpaths.h>
#include <QtCore/qurl.h>

namespace {
const QFile::Permissions FilePermissions = QFile::ReadOwner | QFile::WriteOwner;
// A folder needs the execute bit as well, or its owner could not open files inside it.
const QFile::Permissions FolderPermissions = FilePermissions | QFile::ExeOwner;
} // namespace

FileKeychain::FileKeychain(const QString &filePath)
    : m_filePath(filePath)
{
}

QString FileKeychain::defaultPath(const QString &scope)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
            + QLatin1String("/zento-keychain/");
    // Encoding keeps the scope to a single file name: "a/b" becomes "a%2Fb.json" rather than a
    // subfolder.
    return folder + QString::fromLatin1(QUrl::toPercentEncoding(scope)) + QLatin1String(".json");
}

QString FileKeychain::read(const QString &identifier)
{
    QVariantMap entries;
    // The result can be ignored because load() leaves the map empty on failure. An unknown
    // identifier and an unreadable file therefore both read as an empty string.
    load(entries);
    return entries.value(identifier).toString();
}

bool FileKeychain::write(const QString &identifier, const QString &value)
{
    QVariantMap entries;
    if (!load(entries))
        return false;
    entries.insert(identifier, value);
    return save(entries);
}

bool FileKeychain::remove(const QString &identifier)
{
    QVariantMap entries;
    if (!load(entries))
        return false;
    // Removing an absent identifier succeeds without rewriting the file.
    if (entries.remove(identifier) == 0)
        return true;
    return save(entries);
}

// A missing file is an empty store; an unreadable or damaged one is an error, so that a write
// does not replace secrets it could not read.
bool FileKeychain::load(QVariantMap &entries) const
{
    QFile file(m_filePath);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "Warning: keychain file cannot be read:" << m_filePath;
        return false;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    // An empty file is not valid JSON, so it counts as damaged and not as an empty store.
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        qWarning().noquote() << "Warning: keychain file is damaged:" << m_filePath;
        return false;
    }
    entries = document.object().toVariantMap();
    return true;
}

bool FileKeychain::save(const QVariantMap &entries) const
{
    const QFileInfo info(m_filePath);
    const QDir folder = info.dir();
    if (!folder.mkpath(QStringLiteral(".")))
        return false;
    // Repeated on each save, so a folder that already existed with wider permissions is narrowed
    // too.
    QFile::setPermissions(folder.absolutePath(), FolderPermissions);

    QSaveFile file(m_filePath);
    // No fallback to writing in place: the secrets go to a file of the right mode or nowhere.
    file.setDirectWriteFallback(false);
    // The mode is set on the temporary file before any secret is written into it.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(FilePermissions)) {
        qWarning().noquote() << "Warning: keychain file cannot be written:" << m_filePath;
        return false;
    }
    file.write(QJsonDocument(QJsonObject::fromVariantMap(entries)).toJson(QJsonDocument::Compact));
    // commit() also fails when the write before it failed, which is why that result is not checked
    // there. The old file then stays in place.
    if (!file.commit()) {
        qWarning().noquote() << "Warning: keychain file cannot be written:" << m_filePath;
        return false;
    }
    return true;
}
