// Backup and restore of the dynamic table model's rows.
#include "qmlkxtablemodel.h"

#include "qmlkxtablemodelbackupworker.h"
#include "qmlkxtablemodelcolumn.h"
#include "qmlkxtablemodelrestoreworker.h"

#include <QtCore/qdebug.h>
#include <QtCore/qdir.h>
#include <QtCore/qthreadpool.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>
#include <QtQml/qqmlinfo.h>

namespace {
// Runs the worker on the global pool, or on the calling thread before returning. In the second
// case the results arrive while the caller is still inside backup() or restore(), so state must be
// set up before this call.
void startWorker(QRunnable *worker, bool asynchronous)
{
    if (asynchronous) {
        QThreadPool::globalInstance()->start(worker);
        return;
    }
    // Without the pool nothing else frees the worker, so it is deleted by hand after run().
    worker->setAutoDelete(false);
    worker->run();
    delete worker;
}
} // namespace

void QmlKXTableModel::setBackupLocation(OrvixFileUtils::StorageLocation location)
{
    if (location == m_backupLocation)
        return;
    m_backupLocation = location;
    emit backupLocationChanged();
    // backupPath is built from the location and the file name, so bindings on it need this signal
    // as well.
    emit backupPathChanged();
}

void QmlKXTableModel::setBackupFile(const QString &file)
{
    if (file == m_backupFile)
        return;
    m_backupFile = file;
    emit backupFileChanged();
    emit backupPathChanged();
}

QString QmlKXTableModel::backupPath() const
{
    // No separator is added: the slash has to come from the location or from the file name.
    return OrvixFileUtils::storageLocation(m_backupLocation) + m_backupFile;
}

// Compares cleaned paths as text. With location "/data/app", the file "/../x.json" cleans to
// "/data/x.json", which lacks the prefix "/data/app/", so the result is true.
bool QmlKXTableModel::backupPathLeavesLocation() const
{
    const QString location = QDir::cleanPath(OrvixFileUtils::storageLocation(m_backupLocation));
    // An empty location would make the prefix just "/", which every absolute path matches.
    if (location.isEmpty())
        return true;
    const QString path = QDir::cleanPath(backupPath());
    // The slash ends the prefix at a directory name; otherwise "/data/app2/x.json" would count as
    // inside "/data/app". A root location already ends in one and must not get a second.
    return !path.startsWith(location.endsWith(QLatin1Char('/')) ? location
                                                                : location + QLatin1Char('/'));
}

bool QmlKXTableModel::fileUtilsAvailable() const
{
    // A model that was not created by a QML engine has none, which counts as unavailable.
    const QQmlEngine *engine = qmlEngine(this);
    if (!engine)
        return false;
    const QVariant fileUtils = engine->rootContext()->contextProperty(QStringLiteral("fileUtils"));
    return qobject_cast<OrvixFileUtils *>(fileUtils.value<QObject *>()) != nullptr;
}

// Falls back to the column's declared display getter when no role name is known yet. A getter that
// is a function names no property and gives an empty string.
QString QmlKXTableModel::displayedProperty(int column) const
{
    const QString property = getRoleByColumn(column);
    if (!property.isEmpty())
        return property;
    const QmlKXTableModelColumn *columnObject = columnAt(column);
    const QJSValue getter
            = columnObject ? columnObject->getterAtRole(QStringLiteral("display")) : QJSValue();
    return getter.isString() ? getter.toString() : QString();
}

void QmlKXTableModel::setBackupInProgress(bool inProgress)
{
    m_backupInProgress = inProgress;
    emit backupInProgressChanged();
}

void QmlKXTableModel::setRestoreInProgress(bool inProgress)
{
    m_restoreInProgress = inProgress;
    emit restoreInProgressChanged();
}

// The first matching check decides the code. The path is checked before existsFile(), so no file
// outside the location is probed.
int QmlKXTableModel::refusal(const char *operation, bool replaceExistingBackup) const
{
    // "backup(): can not perform backup ..." and the same for restore.
    const QString prefix
            = QStringLiteral("%1(): can not perform %1 ").arg(QLatin1String(operation));
    if (m_backupInProgress || m_restoreInProgress) {
        qmlWarning(this) << prefix
                        + QLatin1String("because a backup or restore operation is "
                                        "still in progress.");
        return OperationInProgress;
    }
    if (m_backupFile.isEmpty()) {
        qmlWarning(this) << prefix + QLatin1String("when no backupFile is set.");
        return NoBackupFile;
    }
    if (backupPathLeavesLocation()) {
        qmlWarning(this) << prefix
                        + QLatin1String("because backupFile leaves the backup location.");
        return NoBackupFile;
    }
    if (!replaceExistingBackup && OrvixFileUtils::existsFile(backupPath())) {
        qmlWarning(this) << prefix
                        + QLatin1String("because the file already exists. Use the "
                                        "replaceExistingBackup parameter to overwrite "
                                        "the previous backup.");
        return BackupFileExists;
    }
    if (!fileUtilsAvailable()) {
        qmlWarning(this) << prefix
                        + QLatin1String("because the fileUtils context object is not "
                                        "available.");
        return FileUtilsUnavailable;
    }
    return 0;
}

void QmlKXTableModel::backup(int currentRow, const QString &currentField,
                             bool replaceExistingBackup, bool asynchronous)
{
    if (const int code = refusal("backup", replaceExistingBackup)) {
        emit backupFailed(code);
        return;
    }

    const QString path = backupPath();
    // Set before the worker starts: a synchronous worker has already called finishBackup() or
    // failBackup() when startWorker() returns, and setting the flag afterwards would leave it on
    // and block later requests.
    setBackupInProgress(true);
    startWorker(new QmlKXTableModelBackupWorker(this, currentRow, currentField, m_rows, path),
                asynchronous);
}

void QmlKXTableModel::finishBackup()
{
    // Cleared before the signal, so a backupFinished handler can start the next operation without
    // getting OperationInProgress.
    setBackupInProgress(false);
    emit backupFinished();
}

void QmlKXTableModel::failBackup(int errorCode)
{
    setBackupInProgress(false);
    emit backupFailed(errorCode);
}

void QmlKXTableModel::restore(bool asynchronous, const QVariant &columnDefinition)
{
    // Passing true skips the existing-file check, since a restore needs that file.
    if (const int code = refusal("restore", true)) {
        emit restoreFailed(code);
        return;
    }

    // Before the first rows the column metadata does not exist yet; the columns' declared
    // display properties still say what the restored rows must keep.
    QStringList columnProperties;
    // Columns without a display property add an empty string, which keeps list positions equal to
    // column numbers.
    for (int column = 0; column < m_columnCount; ++column)
        columnProperties.append(displayedProperty(column));
    QVariantMap definitions;
    // Converted here because script values must not be read from the worker's thread.
    const QVariantMap given = plainVariant(columnDefinition).toMap();
    for (auto it = given.cbegin(); it != given.cend(); ++it) {
        // The empty key is tested separately, as it would match the empty entries of
        // columnProperties. An unknown key is only skipped with a warning; the restore still runs.
        if (it.key().isEmpty() || !columnProperties.contains(it.key())) {
            qWarning().noquote() << "restore(): no model column found for backup role " + it.key();
            continue;
        }
        definitions.insert(it.key(), it.value().toMap());
    }

    setRestoreInProgress(true);
    startWorker(new QmlKXTableModelRestoreWorker(this, backupPath(), definitions, columnProperties),
                asynchronous);
}

void QmlKXTableModel::finishRestore(const QVector<QmlKXTableRow> &rows, int currentRow,
                                    const QString &currentField, const QString &timestamp)
{
    // The rows are replaced before any completion signal, so a restoreFinished handler already
    // sees them.
    const bool replaced = applyRows(rows);
    setRestoreInProgress(false);
    // Rows that do not fit the columns leave the model as it was: that is no success.
    if (!replaced) {
        emit restoreFailed(RowsRejected);
        return;
    }
    emit restoreFinished(currentRow, currentField, timestamp);
}

// Reached without applyRows(), so the current rows stay in place.
void QmlKXTableModel::failRestore(int errorCode)
{
    setRestoreInProgress(false);
    emit restoreFailed(errorCode);
}
