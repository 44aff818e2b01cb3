/*
 * Checks the callback, reads a local file whole into memory and hands the bytes to the platform
 * step together with a new upload task. That step ends the task at once, so the callback has
 * already run with a failure when uploadFile() returns the task. A refused call warns and returns
 * null, and its callback is not called.
 */
#include "firebasestorageitem.h"

#include "firebasestorageuploadtask.h"

#include <QtCore/qdebug.h>
#include <QtCore/qfile.h>
#include <QtQml/qqmlengine.h>
#include <QtQml/qqmlfile.h>

FirebaseStorageUploadTask *FirebaseStorageItem::uploadFile(const QUrl &localUrl, const QString &,
                                                           const QJSValue &callback)
{
    if (!callback.isCallable()) {
        qWarning() << "FirebaseStorage.uploadFile(): callback must be a JavaScript function.";
        return nullptr;
    }
    // A URL that is neither a local file nor a resource gives an empty path, which the exists()
    // check below turns away.
    QFile file(QQmlFile::urlToLocalFileOrQrc(localUrl));
    if (!file.exists()) {
        qWarning() << "FirebaseStorage.uploadFile(): file at localUrl does not exist.";
        return nullptr;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "FirebaseStorage.uploadFile(): file at localUrl is not readable.";
        return nullptr;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    auto *task = new FirebaseStorageUploadTask(callback, this);
    // The task lives until the storage item goes, whatever QML does with it.
    QQmlEngine::setObjectOwnership(task, QQmlEngine::CppOwnership);
    platform_uploadFile(bytes, task);
    return task;
}

void FirebaseStorageItem::platform_uploadFile(const QByteArray &, FirebaseStorageUploadTask *task)
{
    platformCall("platform_uploadFile");
    // No storage service exists on this platform: the upload ends at once, failed.
    task->uploadFinished(false, QString());
}

void FirebaseStorageItem::configStep()
{
    platformCall("platform_init");
    emit firebaseReady();
}
