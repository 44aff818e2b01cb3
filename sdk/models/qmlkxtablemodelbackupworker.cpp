/*
 * Writes a snapshot of the model's rows, with the current row, field and time, to a JSON file. The
 * constructor copies what is needed and ties the worker's signals to the model; run() then works
 * on those copies alone, so it may execute on a pool thread. It builds the whole text in memory
 * through document(), which descends from rows to values to strings, and then saves it. Each run
 * ends in one signal, success or failure. A worker serves one run, because run() empties its rows.
 */
#include "qmlkxtablemodelbackupworker.h"

#include "qmlkxtablemodel.h"

#include <QtCore/qdebug.h>
#include <QtCore/qdir.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qjsonarray.h>
#include <QtCore/qjsondocument.h>
#include <QtCore/qjsonobject.h>
#include <QtCore/qlocale.h>
#include <QtCore/qsavefile.h>

QmlKXTableModelBackupWorker::QmlKXTableModelBackupWorker(QmlKXTableModel *model, int currentRow,
                                                         const QString &currentField,
                                                         const QVector<QmlKXTableRow> &rows,
                                                         const QString &path)
    : m_currentRow(currentRow)
    , m_currentField(currentField)
    , m_rows(rows)
    , m_path(path)
{
    // The default connection type queues the call to the model's thread when run() executes on
    // another one, and calls directly when both share a thread. A destroyed model is disconnected
    // automatically.
    connect(this, &QmlKXTableModelBackupWorker::backupFinished, model,
            &QmlKXTableModel::finishBackup);
    connect(this, &QmlKXTableModelBackupWorker::backupFailed, model, &QmlKXTableModel::failBackup);
}

QmlKXTableModelBackupWorker::~QmlKXTableModelBackupWorker() = default;

namespace {
// Compact JSON written straight from the rows: the common cell values (text, numbers, booleans,
// null) are written here, anything else through QJsonDocument.
void writeString(QByteArray &json, const QString &text)
{
    json += '"';
    const QByteArray utf8 = text.toUtf8();
    // Escaping byte by byte works because UTF-8 encodes non-ASCII characters only with bytes from
    // 0x80 up, which never equal a quote, backslash or control code.
    for (const char c : utf8) {
        switch (c) {
        case '"':
            json += "\\\"";
            break;
        case '\\':
            json += "\\\\";
            break;
        case '\b':
            json += "\\b";
            break;
        case '\f':
            json += "\\f";
            break;
        case '\n':
            json += "\\n";
            break;
        case '\r':
            json += "\\r";
            break;
        case '\t':
            json += "\\t";
            break;
        default:
            // The cast matters where char is signed: byte 0xC3 would be negative and be taken for
            // a control code.
            if (uchar(c) < 0x20) {
                json += "\\u00";
                json += QByteArray::number(uchar(c), 16).rightJustified(2, '0');
            } else {
                json += c;
            }
        }
    }
    json += '"';
}

void writeValue(QByteArray &json, const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::QString:
        // The cast is valid only because userType() has just confirmed a QString.
        writeString(json, *static_cast<const QString *>(value.constData()));
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        // A signed 64-bit number holds every value of these three types; unsigned 64-bit values
        // take the QJsonValue path below.
        json += QByteArray::number(value.toLongLong());
        return;
    case QMetaType::Bool:
        json += value.toBool() ? "true" : "false";
        return;
    case QMetaType::Double: {
        const double number = value.toDouble();
        // Uses the fewest digits that read back as the same double, so 0.1 stays 0.1. JSON has no
        // infinity or NaN, so these become null.
        json += qIsFinite(number) ? QByteArray::number(number, 'g', QLocale::FloatingPointShortest)
                                  : QByteArray("null");
        return;
    }
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        json += "null";
        return;
    default:
        break;
    }
    // Nested objects and arrays, and values that JSON holds as text (dates, URLs, ...).
    const QJsonValue converted = QJsonValue::fromVariant(value);
    if (converted.isObject()) {
        json += QJsonDocument(converted.toObject()).toJson(QJsonDocument::Compact);
    } else if (converted.isArray()) {
        json += QJsonDocument(converted.toArray()).toJson(QJsonDocument::Compact);
    } else {
        // One-element array: the scalar is written as QJsonDocument writes it.
        const QByteArray wrapped
                = QJsonDocument(QJsonArray {converted}).toJson(QJsonDocument::Compact);
        // Cuts off the array's brackets: ["d"] becomes "d".
        json += wrapped.mid(1, wrapped.size() - 2);
    }
}

void writeRow(QByteArray &json, const QmlKXTableRow &row)
{
    // A row that is not an object is written as a single value.
    if (!row.isMap()) {
        writeValue(json, row.toVariant());
        return;
    }
    json += '{';
    for (int i = 0; i < row.propertyCount(); ++i) {
        if (i)
            json += ',';
        // Names and values are paired by index.
        writeString(json, row.propertyNames().at(i));
        json += ':';
        writeValue(json, row.values().at(i));
    }
    json += '}';
}
} // namespace

QByteArray QmlKXTableModelBackupWorker::document(int currentRow, const QString &currentField,
                                                 const QVector<QmlKXTableRow> &rows,
                                                 const QDateTime &timestamp)
{
    // Keys in sorted order, no spaces or line breaks.
    QByteArray json;
    // Only an estimate to limit reallocation: 10 rows reserve 1408 bytes, and longer text still
    // grows the buffer.
    json.reserve(rows.size() * 128 + 128);
    json += "{\"currentField\":";
    writeString(json, currentField);
    json += ",\"currentRow\":";
    json += QByteArray::number(currentRow);
    json += ",\"modelData\":[";
    for (int i = 0; i < rows.size(); ++i) {
        if (i)
            json += ',';
        writeRow(json, rows.at(i));
    }
    json += "],\"timestamp\":";
    // UTC makes the text independent of the local time zone.
    writeString(json, timestamp.toUTC().toString(Qt::ISODateWithMs));
    json += '}';
    return json;
}

void QmlKXTableModelBackupWorker::run()
{
    const QByteArray bytes
            = document(m_currentRow, m_currentField, m_rows, QDateTime::currentDateTimeUtc());
    // Drops the shared copy before the slower file work, so later edits to the model need not
    // detach from it.
    m_rows.clear();

    // The new backup replaces the previous one only once it is completely on disk.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSaveFile file(m_path);
    // A failed open or short write skips commit(), and the unfinished file is discarded. A
    // directory that could not be created shows up here as a failed open.
    const bool written
            = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    if (!written) {
        qCritical().noquote() << "backup(): failed to write the backup file " + m_path;
        // One of the two signals has to be sent, since the model clears backupInProgress only in
        // response.
        emit backupFailed(QmlKXTableModel::FileAccessFailed);
        return;
    }
    emit backupFinished();
}
