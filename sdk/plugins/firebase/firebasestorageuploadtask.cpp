/*
 * Turns upload events into calls of one JavaScript callback with the percentage, a finished flag
 * and a success flag; the end adds the download URL as a fourth argument. A task built without a
 * callback reports nothing.
 */
#include "firebasestorageuploadtask.h"

#include <pluginplatformlayer.h>

FirebaseStorageUploadTask::FirebaseStorageUploadTask(QQuickItem *parent)
    : QQuickItem(parent)
{
}

FirebaseStorageUploadTask::FirebaseStorageUploadTask(const QJSValue &callback, QQuickItem *storage)
    : QQuickItem(storage)
    , m_callback(callback)
{
}

void FirebaseStorageUploadTask::cancel()
{
    PluginPlatformLayer::instance()->call(this, "cancel");
}

void FirebaseStorageUploadTask::uploadProgress(qint64 numBytes, qint64 totalBytes)
{
    // 512 of 2048 bytes gives 25.0; a total of 0 or less gives 0.0 instead of a division by zero.
    const double percent = totalBytes > 0 ? numBytes * 100.0 / totalBytes : 0.0;
    report({percent, false, false});
}

void FirebaseStorageUploadTask::uploadFinished(bool success, const QString &downloadUrl)
{
    report({success ? 100 : 0, true, success, downloadUrl});
}

void FirebaseStorageUploadTask::report(const QJSValueList &arguments)
{
    if (m_callback.isCallable())
        m_callback.call(arguments);
}
