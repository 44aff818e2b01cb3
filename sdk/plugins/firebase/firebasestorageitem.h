#ifndef FIREBASESTORAGEITEM_H
#define FIREBASESTORAGEITEM_H

#include "firebaseclientitem.h"

#include <QtQml/qjsvalue.h>

class FirebaseStorageUploadTask;

// File storage of a Firebase project.
class FirebaseStorageItem : public FirebaseClientItem
{
    Q_OBJECT
public:
    using FirebaseClientItem::FirebaseClientItem;

public Q_SLOTS:
    // Starts uploading the file; the callback follows the task. Answers null when the
    // callback is not a function or the file cannot be read.
    FirebaseStorageUploadTask *uploadFile(const QUrl &localUrl, const QString &remotePath,
                                          const QJSValue &callback);

protected:
    void configStep() override;

private:
    void platform_uploadFile(const QByteArray &bytes, FirebaseStorageUploadTask *task);
};

#endif // FIREBASESTORAGEITEM_H
