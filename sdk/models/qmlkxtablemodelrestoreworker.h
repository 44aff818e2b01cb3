#ifndef QMLKXTABLEMODELRESTOREWORKER_H
#define QMLKXTABLEMODELRESTOREWORKER_H

#include <QtCore/qjsonobject.h>
#include <QtCore/qobject.h>
#include <QtCore/qrunnable.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qvariant.h>

#include "qmlkxtablerow.h"

class QmlKXTableModel;

// Reads a table model's backup file and completes its rows for the model's columns, on the
// global thread pool or at once on the calling thread. The completed rows go to the model by
// signal; the model replaces its rows on its own thread.
class QmlKXTableModelRestoreWorker : public QObject, public QRunnable
{
    Q_OBJECT
public:
    // columnProperties: the row property that each model column displays, by column.
    // columnDefinitions: property name to its settings ("initValue").
    QmlKXTableModelRestoreWorker(QmlKXTableModel *model, const QString &path,
                                 const QVariantMap &columnDefinitions,
                                 const QStringList &columnProperties);
    ~QmlKXTableModelRestoreWorker() override;

    void run() override;

Q_SIGNALS:
    void restoreFinished(const QVector<QmlKXTableRow> &rows, int currentRow,
                         const QString &currentField, const QString &timestamp);
    void restoreFailed(int errorCode);

private:
    // The member of the backup object; a missing one is reported and reads as undefined.
    QJsonValue field(const QJsonObject &object, const char *key) const;
    QVariantMap completedRow(const QVariant &element) const;

    QString m_path;
    QVariantMap m_columnDefinitions;
    QStringList m_columnProperties;
};

#endif // QMLKXTABLEMODELRESTOREWORKER_H
