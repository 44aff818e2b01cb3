#include "qmlkxtablemodelbackupworker.h"

#include "qmlkxtablemodel.h"

#include <QtCore/qdebug.h>
#include <QtCore/qdir.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qjsonarray.h>
#include <QtCore/qjsondocument.h>
#include <QtCore/qjsonobject.h>
#include <QtCore/qsavefile.h>

QmlKXTableModelBackupWorker::QmlKXTableModelBackupWorker(QmlKXTableModel *model, int currentRow,
                                                         const QString &currentField,
                                                         const QVariantList &rows,
                                                         const QString &path)
    : m_currentRow(currentRow)
    , m_currentField(currentField)
    , m_rows(rows)
    , m_path(path)
{
    connect(this, &QmlKXTableModelBackupWorker::backupFinished, model,
            &QmlKXTableModel::finishBackup);
    connect(this, &QmlKXTableModelBackupWorker::backupFailed, model, &QmlKXTableModel::failBackup);
}

QmlKXTableModelBackupWorker::~QmlKXTableModelBackupWorker() = default;

QByteArray QmlKXTableModelBackupWorker::document(int currentRow, const QString &currentField,
                                                 const QVariantList &rows,
                                                 const QDateTime &timestamp)
{
    QJsonObject object;
    object.insert(QStringLiteral("currentField"), currentField);
    object.insert(QStringLiteral("currentRow"), currentRow);
    object.insert(QStringLiteral("modelData"), QJsonArray::fromVariantList(rows));
    object.insert(QStringLiteral("timestamp"), timestamp.toUTC().toString(Qt::ISODateWithMs));
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

void QmlKXTableModelBackupWorker::run()
{
    const QByteArray bytes
            = document(m_currentRow, m_currentField, m_rows, QDateTime::currentDateTimeUtc());
    m_rows.clear();

    // The new backup replaces the previous one only once it is completely on disk.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSaveFile file(m_path);
    const bool written
            = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    if (!written) {
        qCritical().noquote() << "backup(): failed to write the backup file " + m_path;
        emit backupFailed(QmlKXTableModel::FileAccessFailed);
        return;
    }
    emit backupFinished();
}
