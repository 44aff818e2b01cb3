#ifndef QMLKXTABLEMODELBACKUPWORKER_H
#define QMLKXTABLEMODELBACKUPWORKER_H

#include <QtCore/qdatetime.h>
#include <QtCore/qobject.h>
#include <QtCore/qrunnable.h>
#include <QtCore/qvariant.h>

#include "qmlkxtablerow.h"

class QmlKXTableModel;

// Writes a copy of a table model's rows to its backup file, on the global thread pool or at
// once on the calling thread. It touches only the copy it was given; the result reaches the
// model by signal (queued when the worker ran on the pool), so a model destroyed meanwhile
// simply receives nothing.
class QmlKXTableModelBackupWorker : public QObject, public QRunnable
{
    Q_OBJECT
public:
    QmlKXTableModelBackupWorker(QmlKXTableModel *model, int currentRow, const QString &currentField,
                                const QVector<QmlKXTableRow> &rows, const QString &path);
    ~QmlKXTableModelBackupWorker() override;

    void run() override;

    // The backup document: one compact JSON object with sorted keys.
    static QByteArray document(int currentRow, const QString &currentField,
                               const QVector<QmlKXTableRow> &rows, const QDateTime &timestamp);

Q_SIGNALS:
    void backupFinished();
    void backupFailed(int errorCode);

private:
    int m_currentRow;
    QString m_currentField;
    QVector<QmlKXTableRow> m_rows;
    QString m_path;
};

#endif // QMLKXTABLEMODELBACKUPWORKER_H
