/*
 * Turns a backup file into complete table rows. run() reads and parses the file, takes out the
 * saved position and timestamp, passes each element through completedRow and ends with a single
 * signal, either restoreFinished or restoreFailed. The path and column settings are held as
 * members from construction, so run() does not have to ask the model for them.
 */
#include "qmlkxtablemodelrestoreworker.h"

#include "orvixfileutils.h"
#include "qmlkxtablemodel.h"

#include <QtCore/qdebug.h>
#include <QtCore/qjsonarray.h>
#include <QtCore/qjsondocument.h>
#include <QtCore/qjsonobject.h>

QmlKXTableModelRestoreWorker::QmlKXTableModelRestoreWorker(QmlKXTableModel *model,
                                                           const QString &path,
                                                           const QVariantMap &columnDefinitions,
                                                           const QStringList &columnProperties)
    : m_path(path)
    , m_columnDefinitions(columnDefinitions)
    , m_columnProperties(columnProperties)
{
    // A queued connection has to store copies of the signal's arguments, which requires the row
    // vector type to be registered at run time.
    qRegisterMetaType<QVector<QmlKXTableRow>>();
    connect(this, &QmlKXTableModelRestoreWorker::restoreFinished, model,
            &QmlKXTableModel::finishRestore);
    connect(this, &QmlKXTableModelRestoreWorker::restoreFailed, model,
            &QmlKXTableModel::failRestore);
}

QmlKXTableModelRestoreWorker::~QmlKXTableModelRestoreWorker() = default;

QJsonValue QmlKXTableModelRestoreWorker::field(const QJsonObject &object, const char *key) const
{
    const auto found = object.constFind(QLatin1String(key));
    if (found != object.constEnd())
        return found.value();
    qWarning().noquote() << QStringLiteral("restore(): no %1 ").arg(QLatin1String(key)) + m_path;
    return QJsonValue(QJsonValue::Undefined);
}

void QmlKXTableModelRestoreWorker::run()
{
    const QByteArray bytes = OrvixFileUtils::readFileBytes(m_path);
    if (bytes.isEmpty()) {
        qCritical().noquote() << "restore(): Failed to read the backup file" << m_path;
        emit restoreFailed(QmlKXTableModel::FileAccessFailed);
        return;
    }
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (document.isNull()) {
        qCritical().noquote() << "restore(): failed to parse the json" << m_path;
        emit restoreFailed(QmlKXTableModel::InvalidJson);
        return;
    }
    // A root that is an array gives an empty object here, so such a file ends in NoModelData
    // below.
    const QJsonObject object = document.object();

    const QJsonValue row = field(object, "currentRow");
    // A missing member gives -1, but one that is not a whole number gives toInt's default, 0.
    const int currentRow = row.isUndefined() ? -1 : row.toInt();
    const QString currentField = field(object, "currentField").toVariant().toString();
    const QString timestamp = field(object, "timestamp").toVariant().toString();

    const auto modelData = object.constFind(QLatin1String("modelData"));
    if (modelData == object.constEnd()) {
        qCritical().noquote() << "restore(): no modelData " + m_path;
        emit restoreFailed(QmlKXTableModel::NoModelData);
        return;
    }

    // A modelData member that is not an array becomes an empty one, and the restore then finishes
    // with no rows.
    const QJsonArray elements = modelData.value().toArray();
    QVector<QmlKXTableRow> rows;
    rows.reserve(elements.size());
    for (const QJsonValue &element : elements) {
        rows.append(QmlKXTableRow(completedRow(element.toVariant()),
                                  rows.isEmpty() ? nullptr : &rows.constLast()));
    }
    emit restoreFinished(rows, currentRow, currentField, timestamp);
}

// With columns "name" and "qty", an initValue of 0 for "qty" and the element {name: "a", old: 1},
// the row first gains qty = 0 and then loses old. An element that is no object starts as an empty
// map and gets every column's default, an empty string where no initValue exists.
QVariantMap QmlKXTableModelRestoreWorker::completedRow(const QVariant &element) const
{
    QVariantMap row = element.toMap();
    for (const QString &property : m_columnProperties) {
        if (property.isEmpty() || row.value(property).isValid())
            continue;
        const QVariantMap definition = m_columnDefinitions.value(property).toMap();
        const auto initValue = definition.constFind(QStringLiteral("initValue"));
        row.insert(property, initValue != definition.cend() ? initValue.value() : QString());
    }
    // With distinct, non-empty column names the row now holds every column, so a larger size means
    // there are extra properties to drop.
    if (row.size() > m_columnProperties.size()) {
        for (auto it = row.begin(); it != row.end();) {
            if (m_columnProperties.contains(it.key()))
                ++it;
            else
                it = row.erase(it);
        }
    }
    return row;
}
