#ifndef FIREBASESTORAGEUPLOADTASK_H
#define FIREBASESTORAGEUPLOADTASK_H

#include <QtQml/qjsvalue.h>
#include <QtQuick/qquickitem.h>

// One upload of a FirebaseStorage item; reports progress and the end to its callback.
class FirebaseStorageUploadTask : public QQuickItem
{
    Q_OBJECT
public:
    explicit FirebaseStorageUploadTask(QQuickItem *parent = nullptr);
    FirebaseStorageUploadTask(const QJSValue &callback, QQuickItem *storage);

public Q_SLOTS:
    void cancel();
    void uploadProgress(qint64 numBytes, qint64 totalBytes);
    void uploadFinished(bool success, const QString &downloadUrl);

private:
    void report(const QJSValueList &arguments);

    QJSValue m_callback;
};

#endif // FIREBASESTORAGEUPLOADTASK_H
