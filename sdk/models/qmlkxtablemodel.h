#ifndef QMLKXTABLEMODEL_H
#define QMLKXTABLEMODEL_H

#include "orvixfileutils.h"
#include "qmlkxtablerow.h"

#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qmap.h>
#include <QtCore/qpointer.h>
#include <QtCore/qvector.h>
#include <QtQml/qjsvalue.h>
#include <QtQml/qqml.h>
#include <QtQml/qqmlparserstatus.h>

class QJSEngine;
class QmlKXTableModelColumn;

// A table model for QML whose rows are JavaScript objects and whose columns are declared as
// DynamicTableModelColumn children. The column metadata (which roles each column supports and
// the types of their values) is taken from the first row and later rows are validated against
// it. The rows can be backed up to a JSON file and restored from it, by default on the global
// thread pool.
class QmlKXTableModel : public QAbstractTableModel, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_CLASSINFO("QML.Element", "KXTableModel")
    Q_CLASSINFO("DefaultProperty", "columns")
    Q_PROPERTY(int columnCount READ columnCount NOTIFY columnCountChanged FINAL)
    Q_PROPERTY(int rowCount READ rowCount NOTIFY rowCountChanged FINAL)
    Q_PROPERTY(QVariant rows READ rows WRITE setRows NOTIFY rowsChanged FINAL)
    Q_PROPERTY(QQmlListProperty<QmlKXTableModelColumn> columns READ columns CONSTANT FINAL)
    Q_PROPERTY(int columnAsHeader READ columnAsHeader WRITE setColumnAsHeader NOTIFY
                       columnAsHeaderChanged FINAL)
    Q_PROPERTY(bool backupInProgress READ backupInProgress NOTIFY backupInProgressChanged FINAL)
    Q_PROPERTY(bool restoreInProgress READ restoreInProgress NOTIFY restoreInProgressChanged FINAL)
    Q_PROPERTY(OrvixFileUtils::StorageLocation backupLocation READ backupLocation WRITE
                       setBackupLocation NOTIFY backupLocationChanged FINAL)
    Q_PROPERTY(
            QString backupFile READ backupFile WRITE setBackupFile NOTIFY backupFileChanged FINAL)
    Q_PROPERTY(QString backupPath READ backupPath NOTIFY backupPathChanged FINAL)

public:
    // Result codes of backup() and restore().
    enum BackupError {
        OperationInProgress = 1,
        NoBackupFile = 2,
        BackupFileExists = 3,
        FileUtilsUnavailable = 4,
        FileAccessFailed = 5,
        InvalidJson = 6,
        NoModelData = 7,
        // The restored rows do not fit the model's columns; the rows stay as they were.
        RowsRejected = 8
    };
    Q_ENUM(BackupError)

    explicit QmlKXTableModel(QObject *parent = nullptr);
    ~QmlKXTableModel() override;

    QVariant rows() const;
    void setRows(const QVariant &rows);

    QQmlListProperty<QmlKXTableModelColumn> columns();

    Q_INVOKABLE void appendRow(const QVariant &row);
    Q_INVOKABLE void clear();
    Q_INVOKABLE QVariant getRow(int rowIndex);
    Q_INVOKABLE void insertRow(int rowIndex, const QVariant &row);
    Q_INVOKABLE void moveRow(int fromRowIndex, int toRowIndex, int rows = 1);
    Q_INVOKABLE void removeRow(int rowIndex, int rows = 1);
    Q_INVOKABLE void setRow(int rowIndex, const QVariant &row);

    Q_INVOKABLE void clearColumns();
    Q_INVOKABLE void updateColumns();
    Q_INVOKABLE int getColumnByRole(const QString &role) const;
    Q_INVOKABLE QString getRoleByColumn(int col) const;

    int columnAsHeader() const { return m_columnAsHeader; }
    void setColumnAsHeader(int column);

    QModelIndex index(int row, int column,
                      const QModelIndex &parent = QModelIndex()) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QVariant data(const QModelIndex &index, const QString &role) const;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Q_INVOKABLE bool setData(const QModelIndex &index, const QString &role, const QVariant &value);
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Q_INVOKABLE QVariant headerData(int section, Qt::Orientation orientation,
                                    int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Backup and restore of the rows.
    bool backupInProgress() const { return m_backupInProgress; }
    bool restoreInProgress() const { return m_restoreInProgress; }
    OrvixFileUtils::StorageLocation backupLocation() const { return m_backupLocation; }
    void setBackupLocation(OrvixFileUtils::StorageLocation location);
    QString backupFile() const { return m_backupFile; }
    void setBackupFile(const QString &file);
    QString backupPath() const;

    Q_INVOKABLE void backup(int currentRow, const QString &currentField,
                            bool replaceExistingBackup = true, bool asynchronous = true);
    Q_INVOKABLE void restore(bool asynchronous = true,
                             const QVariant &columnDefinition = QVariant());

    void classBegin() override;
    void componentComplete() override;

Q_SIGNALS:
    void columnCountChanged();
    void rowCountChanged();
    void rowsChanged();
    void columnAsHeaderChanged(int columnAsHeader);

    void backupInProgressChanged();
    void restoreInProgressChanged();
    void backupLocationChanged();
    void backupFileChanged();
    void backupPathChanged();
    void backupFinished();
    void backupFailed(int errorCode);
    void restoreFinished(int currentRow, const QString &currentField, const QString &timestamp);
    void restoreFailed(int errorCode);

private:
    struct ColumnRoleMetadata
    {
        bool isStringRole = false;
        QString name;
        int type = QMetaType::UnknownType;
        QString typeName;
        // Where the property was last found in a row; rows made alike keep it in one place.
        mutable int position = -1;
    };
    struct ColumnMetadata
    {
        QHash<QString, ColumnRoleMetadata> roles;
        // The same by role id, for reading cells: a role the column lacks has no type.
        ColumnRoleMetadata byRole[Qt::SizeHintRole + 1];
        const ColumnRoleMetadata *find(int role) const
        {
            if (role < 0 || role > Qt::SizeHintRole || byRole[role].type == QMetaType::UnknownType)
                return nullptr;
            return &byRole[role];
        }
    };
    enum NewRowOperation { OtherOperation, AppendOperation };

    // Rows and values from QML arrive as script values; the model keeps their plain variant
    // form, which any thread may read.
    static QVariant plainVariant(const QVariant &value);

    // A row given to appendRow(), insertRow() or setRow(); plainRow receives its variant form.
    bool validateNewRow(const char *functionName, const QVariant &row, int rowIndex,
                        NewRowOperation operation, QVariant *plainRow) const;
    // A row checked against the column metadata.
    bool validateRowContent(const char *functionName, const QmlKXTableRow &row, int rowIndex) const;
    bool validateRowIndex(const char *functionName, const char *argumentName, int index) const;
    bool applyRows(const QVector<QmlKXTableRow> &rows);
    bool doSetRows(const QVector<QmlKXTableRow> &rows);
    void doInsert(int rowIndex, const QVariant &row);
    void fetchColumnMetadata();
    void forgetColumnMetadata();
    QmlKXTableModelColumn *columnAt(int column) const;
    QJSEngine *engineFor(QmlKXTableModelColumn *column) const;
    // Calls a column's getter (no value) or setter with the index (and the value); a function
    // that throws is reported and gives the error.
    QJSValue callColumnFunction(const char *caller, const char *kind, const QString &roleName,
                                const QModelIndex &index, const QJSValue &function,
                                const QVariant &value) const;
    QString roleNameOf(int role) const;

    // Backup and restore; the workers report to the finish and fail functions.
    friend class QmlKXTableModelBackupWorker;
    friend class QmlKXTableModelRestoreWorker;
    // The code that refuses a backup or restore request (with its warning), or 0.
    int refusal(const char *operation, bool replaceExistingBackup) const;
    bool fileUtilsAvailable() const;
    QString displayedProperty(int column) const;
    bool backupPathLeavesLocation() const;
    void setBackupInProgress(bool inProgress);
    void setRestoreInProgress(bool inProgress);
    void finishBackup();
    void failBackup(int errorCode);
    void finishRestore(const QVector<QmlKXTableRow> &rows, int currentRow,
                       const QString &currentField, const QString &timestamp);
    void failRestore(int errorCode);

    static void columnsAppend(QQmlListProperty<QmlKXTableModelColumn> *property,
                              QmlKXTableModelColumn *column);
    static int columnsCount(QQmlListProperty<QmlKXTableModelColumn> *property);
    static QmlKXTableModelColumn *columnsAt(QQmlListProperty<QmlKXTableModelColumn> *property,
                                            int index);
    static void columnsClear(QQmlListProperty<QmlKXTableModelColumn> *property);
    static void columnsReplace(QQmlListProperty<QmlKXTableModelColumn> *property, int index,
                               QmlKXTableModelColumn *column);
    static void columnsRemoveLast(QQmlListProperty<QmlKXTableModelColumn> *property);

    bool m_completed = false;
    QVector<QmlKXTableRow> m_pendingRows; // assigned before completion
    QVector<QmlKXTableRow> m_rows;
    QList<QPointer<QmlKXTableModelColumn>> m_columns;
    int m_rowCount = 0;
    int m_columnCount = 0;
    QVector<ColumnMetadata> m_columnMetadata;
    QHash<int, QByteArray> m_roleNames;
    QMap<int, QString> m_columnRoleNames;
    int m_columnAsHeader = -1;

    bool m_backupInProgress = false;
    bool m_restoreInProgress = false;
    OrvixFileUtils::StorageLocation m_backupLocation = OrvixFileUtils::AppDataLocation;
    QString m_backupFile;
};

#endif // QMLKXTABLEMODEL_H
