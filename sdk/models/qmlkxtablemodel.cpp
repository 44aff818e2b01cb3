/*
 * A table model for QML whose rows are script objects and whose columns map each role to a
 * property name or a getter function. Rows set before completion wait in m_pendingRows;
 * componentComplete() then fixes the column count and installs them. The first row to arrive
 * decides the type of each role, and this column metadata is what later rows and edits are checked
 * against. Public row methods validate first and only then change m_rows, with m_rowCount kept in
 * step between the begin and end notifications. Changes to the column list take effect through
 * updateColumns().
 */
#include "qmlkxtablemodel.h"

#include "qmlkxtablemodelcolumn.h"
#include "qmlkxtablerow.h"

#include <QtQml/qjsengine.h>
#include <QtQml/qqmlinfo.h>

#include <algorithm>

namespace {
// Offset of the keys in m_columnRoleNames: column 2 is stored under 258.
const int ColumnRoleBase = 256;
} // namespace

QmlKXTableModel::QmlKXTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

QmlKXTableModel::~QmlKXTableModel() = default;

// Unwraps a script value into plain Qt data; anything else passes through unchanged.
QVariant QmlKXTableModel::plainVariant(const QVariant &value)
{
    if (value.userType() == qMetaTypeId<QJSValue>())
        return value.value<QJSValue>().toVariant();
    return value;
}

// Before completion this reads back the pending rows, so a declared value is visible although the
// model itself is still empty.
QVariant QmlKXTableModel::rows() const
{
    return QmlKXTableRow::toList(m_completed ? m_rows : m_pendingRows);
}

// Only a script value is accepted; a plain QVariantList from C++ is refused with a warning and the
// rows stay as they are.
void QmlKXTableModel::setRows(const QVariant &rows)
{
    if (rows.userType() != qMetaTypeId<QJSValue>()) {
        qmlWarning(this) << "setRows(): \"rows\" must be an array; actual type is "
                         << rows.typeName();
        return;
    }
    applyRows(QmlKXTableRow::fromScript(rows.value<QJSValue>()));
}

bool QmlKXTableModel::applyRows(const QVector<QmlKXTableRow> &rows)
{
    // Setting equal rows counts as success but causes no reset and no signals.
    if (rows == (m_completed ? m_rows : m_pendingRows))
        return true;
    // Columns may be declared after the rows, so nothing can be checked yet; componentComplete()
    // picks these up.
    if (!m_completed) {
        m_pendingRows = rows;
        return true;
    }
    return doSetRows(rows);
}

// Replaces all rows in one model reset. Returns false, with the old rows still in place, when a
// row is refused or when there are rows but no columns.
bool QmlKXTableModel::doSetRows(const QVector<QmlKXTableRow> &rows)
{
    if (m_columns.isEmpty()) {
        if (!rows.isEmpty()) {
            qmlInfo(this) << "No TableModelColumns were set; model will be empty";
            return false;
        }
        return true;
    }

    // Without metadata there is nothing to check against, as the first of these rows is about to
    // define it. With metadata, every row is checked before the reset begins, so one bad row can't
    // leave a half-replaced table.
    const bool gatherMetadata = m_columnMetadata.isEmpty();
    if (!gatherMetadata) {
        for (int i = 0; i < rows.size(); ++i) {
            if (!validateRowContent("setRows()", rows.at(i), i))
                return false;
        }
    }

    const int oldRowCount = m_rowCount;
    const int oldColumnCount = m_columnCount;
    beginResetModel();
    m_rows = rows;
    m_rowCount = m_rows.size();
    // Gathered inside the reset, after m_rows is set, so that views reading the model again at
    // endResetModel() find its roles.
    if (gatherMetadata && m_rowCount > 0)
        fetchColumnMetadata();
    endResetModel();

    emit rowsChanged();
    if (m_rowCount != oldRowCount)
        emit rowCountChanged();
    if (m_columnCount != oldColumnCount)
        emit columnCountChanged();
    return true;
}

// The list keeps no data pointer of its own; the static callbacks reach the model through
// property->object.
QQmlListProperty<QmlKXTableModelColumn> QmlKXTableModel::columns()
{
    return QQmlListProperty<QmlKXTableModelColumn>(this, nullptr, &columnsAppend, &columnsCount,
                                                   &columnsAt, &columnsClear, &columnsReplace,
                                                   &columnsRemoveLast);
}

// The index is m_rowCount by construction, so validation skips the range check for this operation.
void QmlKXTableModel::appendRow(const QVariant &row)
{
    QVariant plain;
    if (!validateNewRow("appendRow()", row, m_rowCount, AppendOperation, &plain))
        return;
    doInsert(m_rowCount, plain);
}

// The column metadata outlives the rows: rows added afterwards must still fit the types found
// earlier. Before completion this empties the pending rows instead.
void QmlKXTableModel::clear()
{
    applyRows(QVector<QmlKXTableRow>());
}

QVariant QmlKXTableModel::getRow(int rowIndex)
{
    if (!validateRowIndex("getRow()", "rowIndex", rowIndex))
        return QVariant();
    return m_rows.at(rowIndex).toVariant();
}

// Index m_rowCount is allowed and appends; anything beyond it is refused.
void QmlKXTableModel::insertRow(int rowIndex, const QVariant &row)
{
    QVariant plain;
    if (!validateNewRow("insertRow()", row, rowIndex, OtherOperation, &plain))
        return;
    doInsert(rowIndex, plain);
}

// Shared by append, insert and setRow(). Expects a validated index from 0 to m_rowCount and a row
// already unwrapped by plainVariant().
void QmlKXTableModel::doInsert(int rowIndex, const QVariant &row)
{
    beginInsertRows(QModelIndex(), rowIndex, rowIndex);
    // Rows made alike share their property names with their neighbour.
    const QmlKXTableRow *neighbour = nullptr;
    // Clamped for an append: with 3 rows, index 3 takes row 2 as the neighbour. An empty table has
    // none, and the clamp would give -1.
    if (!m_rows.isEmpty())
        neighbour = &m_rows.at(qMin(rowIndex, m_rows.size() - 1));
    // The new row is constructed before insert() runs, while the neighbour pointer is still good;
    // insert() may move the storage it points into.
    m_rows.insert(rowIndex, QmlKXTableRow(row, neighbour));
    ++m_rowCount;
    // The first row of an empty model defines the roles. This needs the row in m_rows, and comes
    // before endInsertRows() so that views can read it at once.
    if (m_columnMetadata.isEmpty())
        fetchColumnMetadata();
    endInsertRows();
    emit rowCountChanged();
}

void QmlKXTableModel::setRow(int rowIndex, const QVariant &row)
{
    QVariant plain;
    if (!validateNewRow("setRow()", row, rowIndex, OtherOperation, &plain))
        return;
    // One past the last row means append, which needs the insertion signals rather than
    // dataChanged().
    if (rowIndex == m_rowCount) {
        doInsert(rowIndex, plain);
        return;
    }
    // The row being replaced serves as the neighbour; it is read while building the new one,
    // before replace() overwrites it.
    m_rows.replace(rowIndex, QmlKXTableRow(plain, &m_rows.at(rowIndex)));
    // No role list means that all roles changed. With no columns there is no valid index to
    // report.
    if (m_columnCount > 0)
        emit dataChanged(index(rowIndex, 0), index(rowIndex, m_columnCount - 1));
}

// Moves a block so that its first row ends up at toRowIndex, counted after the move. Both the old
// and the new block must lie inside the table.
void QmlKXTableModel::moveRow(int fromRowIndex, int toRowIndex, int rows)
{
    if (fromRowIndex == toRowIndex) {
        qmlWarning(this) << "moveRow(): \"fromRowIndex\" cannot be equal to \"toRowIndex\"";
        return;
    }
    if (rows <= 0) {
        qmlWarning(this) << "moveRow(): \"rows\" is less than or equal to 0";
        return;
    }
    if (!validateRowIndex("moveRow()", "fromRowIndex", fromRowIndex)
        || !validateRowIndex("moveRow()", "toRowIndex", toRowIndex)) {
        return;
    }
    // Summed in 64 bits, since a huge "rows" from script would overflow an int and slip past the
    // check.
    const qint64 fromEnd = qint64(fromRowIndex) + rows;
    if (fromEnd > m_rowCount) {
        qmlWarning(this) << "moveRow(): \"fromRowIndex\" (" << fromRowIndex << ") + \"rows\" ("
                         << rows << ") = " << fromEnd << ", which is greater than rowCount() of "
                         << m_rowCount;
        return;
    }
    const qint64 toEnd = qint64(toRowIndex) + rows;
    if (toEnd > m_rowCount) {
        qmlWarning(this) << "moveRow(): \"toRowIndex\" (" << toRowIndex << ") + \"rows\" (" << rows
                         << ") = " << toEnd << ", which is greater than rowCount() of "
                         << m_rowCount;
        return;
    }

    // Qt wants the destination as the row to insert before, counted before the move. Moving down
    // must therefore skip the block itself: with 5 rows, moveRow(0, 2, 2) passes 4.
    const bool down = toRowIndex > fromRowIndex;
    beginMoveRows(QModelIndex(), fromRowIndex, fromRowIndex + rows - 1, QModelIndex(),
                  down ? toRowIndex + rows : toRowIndex);
    // As a forward move: the block [first, first + count) goes behind the rows up to `end`.
    const int first = down ? fromRowIndex : toRowIndex;
    const int count = down ? rows : fromRowIndex - toRowIndex;
    const int end = down ? toRowIndex + rows : fromRowIndex + rows;
    // For rows A B C D E, moveRow(0, 2, 2) rotates the first four at C and gives C D A B E. Moving
    // up, moveRow(3, 1, 2) has first 1, count 2 and end 5, which brings D E ahead of B C: A D E B
    // C.
    std::rotate(m_rows.begin() + first, m_rows.begin() + first + count, m_rows.begin() + end);
    endMoveRows();
}

// Refuses a range that runs past the end instead of shortening it. The column metadata stays even
// when the last row goes.
void QmlKXTableModel::removeRow(int rowIndex, int rows)
{
    if (!validateRowIndex("removeRow()", "rowIndex", rowIndex))
        return;
    if (rows <= 0) {
        qmlWarning(this) << "removeRow(): \"rows\" is less than or equal to zero";
        return;
    }
    if (qint64(rowIndex) + rows > m_rowCount) {
        qmlWarning(this) << "removeRow(): \"rows\" " << rows << " exceeds available rowCount() of "
                         << m_rowCount << " when removing from \"rowIndex\" " << rowIndex;
        return;
    }
    // The notification takes the last row inclusively, while erase() below takes an end one past
    // it.
    beginRemoveRows(QModelIndex(), rowIndex, rowIndex + rows - 1);
    m_rows.erase(m_rows.begin() + rowIndex, m_rows.begin() + rowIndex + rows);
    m_rowCount -= rows;
    endRemoveRows();
    emit rowCountChanged();
}

// Hides all columns but leaves m_columns and m_rows alone, so updateColumns() can bring the table
// back.
void QmlKXTableModel::clearColumns()
{
    beginResetModel();
    forgetColumnMetadata();
    m_columnCount = 0;
    endResetModel();
    emit columnCountChanged();
    emit rowsChanged();
}

// Makes changes to the column list visible: the list callbacks alter only m_columns, while the
// model goes on reporting m_columnCount. Roles and types are gathered anew from the present first
// row; with no rows, that waits for the first one to arrive.
void QmlKXTableModel::updateColumns()
{
    beginResetModel();
    forgetColumnMetadata();
    m_columnCount = m_columns.size();
    if (m_rowCount > 0)
        fetchColumnMetadata();
    endResetModel();
    emit columnCountChanged();
    emit rowsChanged();
}

// Empty metadata is the sign that it has yet to be gathered, so calling this also lets the next
// first row set new types. Callers wrap it in a reset, as the roles disappear.
void QmlKXTableModel::forgetColumnMetadata()
{
    // The role names go too: a role that no rebuilt column supports must not stay visible.
    m_columnMetadata.clear();
    m_columnRoleNames.clear();
    m_roleNames.clear();
}

// Looks up a column by the property name behind its display role, not by a Qt role name.
int QmlKXTableModel::getColumnByRole(const QString &role) const
{
    for (auto it = m_columnRoleNames.cbegin(); it != m_columnRoleNames.cend(); ++it) {
        if (it.value() == role)
            return it.key() - ColumnRoleBase;
    }
    // No match gives -257, so callers should test for a negative result rather than for -1.
    return -1 - ColumnRoleBase;
}

// Empty for an unknown column and for one whose display role is absent or a function.
QString QmlKXTableModel::getRoleByColumn(int col) const
{
    return m_columnRoleNames.value(ColumnRoleBase + col);
}

// Takes -1 for no header column, or an existing column: with 3 columns, 0 to 2.
void QmlKXTableModel::setColumnAsHeader(int column)
{
    if (column == m_columnAsHeader)
        return;
    // Declared values are checked once the columns are known, at completion.
    if (m_completed && (column < -1 || column >= m_columnCount)) {
        qmlWarning(this).nospace() << "Expected \"columnAsHeader\" to be in range [-1; "
                                   << m_columnCount << "], but got " << column << ".";
        return;
    }
    m_columnAsHeader = column;
    emit columnAsHeaderChanged(m_columnAsHeader);
}

// Anything outside the table gives an invalid index, whose row and column are -1; data() and
// setData() turn that down in their own range checks.
QModelIndex QmlKXTableModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || row >= m_rowCount || column < 0 || column >= m_columnCount)
        return QModelIndex();
    return createIndex(row, column);
}

// The table is flat, so a valid parent has no children.
int QmlKXTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

int QmlKXTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columnCount;
}

// Finds the role number by name and hands over to the other overload. An unknown name gives an
// empty value without a warning.
QVariant QmlKXTableModel::data(const QModelIndex &index, const QString &role) const
{
    const QByteArray name = role.toUtf8();
    for (auto it = m_roleNames.cbegin(); it != m_roleNames.cend(); ++it) {
        if (it.value() == name)
            return data(index, it.key());
    }
    return QVariant();
}

QVariant QmlKXTableModel::data(const QModelIndex &index, int role) const
{
    const int row = index.row();
    const int column = index.column();
    // The metadata has its own check because it is empty until a first row has arrived, even
    // though the columns are already counted.
    if (row < 0 || row >= m_rowCount || column < 0 || column >= m_columnCount
        || column >= m_columnMetadata.size()) {
        return QVariant();
    }
    const ColumnMetadata &metadata = m_columnMetadata.at(column);
    const ColumnRoleMetadata *roleData = metadata.find(role);
    // Role names are pooled over all columns, so a view may well ask for a role that only another
    // column supports.
    if (!roleData) {
        qmlWarning(this) << "data(): no role named " << roleNameOf(role) << " at column index "
                         << column
                         << ". The available roles for that column are: " << metadata.roles.keys();
        return QVariant();
    }
    // A string role reads its property straight from the row; a function role, handled below,
    // calls into script on each read.
    if (roleData->isStringRole) {
        const QVariant *value = m_rows.at(row).find(roleData->name, &roleData->position);
        return value ? *value : QVariant();
    }
    QmlKXTableModelColumn *columnObject = columnAt(column);
    if (!columnObject)
        return QVariant();
    const QString roleName = roleNameOf(role);
    const QJSValue value = callColumnFunction("data()", "getter", roleName, index,
                                              columnObject->getterAtRole(roleName), {});
    // An error was already reported by callColumnFunction(); the view gets an empty value.
    return value.isError() ? QVariant() : value.toVariant();
}

// Like the data() overload by name: an unknown role returns false without a warning.
bool QmlKXTableModel::setData(const QModelIndex &index, const QString &role, const QVariant &value)
{
    const QByteArray name = role.toUtf8();
    for (auto it = m_roleNames.cbegin(); it != m_roleNames.cend(); ++it) {
        if (it.value() == name)
            return setData(index, value, it.key());
    }
    return false;
}

bool QmlKXTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const int row = index.row();
    const int column = index.column();
    if (row < 0 || row >= m_rowCount || column < 0 || column >= m_columnCount
        || column >= m_columnMetadata.size()) {
        return false;
    }
    // An unregistered role number gives an empty name, which then fails the lookup below and is
    // reported.
    const QString roleName = roleNameOf(role);
    const ColumnMetadata &metadata = m_columnMetadata.at(column);
    const auto roleData = metadata.roles.constFind(roleName);
    if (roleData == metadata.roles.cend()) {
        qmlWarning(this) << "setData(): no role named \"" << roleName << "\" at column index "
                         << column
                         << ". The available roles for that column are: " << metadata.roles.keys();
        return false;
    }

    // Unwrapped first, as a script wrapper would differ from any stored type. If the role's type
    // is int, then 7 passes directly, while text such as "7" has to pass the conversion below.
    const QVariant plain = plainVariant(value);
    if (plain.userType() != roleData->type) {
        if (!plain.canConvert(roleData->type)) {
            qmlWarning(this).nospace() << "setData(): the value " << plain << " set at row " << row
                                       << " column " << column << " with role " << roleName
                                       << " cannot be converted to " << roleData->typeName;
            return false;
        }
        QVariant converted = plain;
        if (!converted.convert(roleData->type)) {
            qmlWarning(this).nospace() << "setData(): failed converting value " << plain
                                       << " set at row " << row << " column " << column
                                       << " with role " << roleName << " to " << roleData->typeName;
            return false;
        }
    }

    if (roleData->isStringRole) {
        m_rows[row].setValue(roleData->name, plain);
    } else {
        // Only the setter can change a function role's data: without one, or when it throws,
        // nothing changed.
        QmlKXTableModelColumn *columnObject = columnAt(column);
        const QJSValue setter = columnObject ? columnObject->setterAtRole(roleName) : QJSValue();
        if (!setter.isCallable()) {
            qmlWarning(this) << "setData(): no setter for role \"" << roleName << "\" at column "
                             << column;
            return false;
        }
        if (callColumnFunction("setData()", "setter", roleName, index, setter, plain).isError())
            return false;
    }

    // A getter in another column may compute its value from this row, so the same role is also
    // reported for the whole row.
    emit dataChanged(index, index, {role});
    emit dataChanged(this->index(row, 0), this->index(row, m_columnCount - 1), {role});
    // headerData() reads its text from this column, so an edit here changes the row's header too.
    if (m_columnAsHeader != -1 && column == m_columnAsHeader)
        emit headerDataChanged(Qt::Vertical, row, row);
    return true;
}

// Vertical headers show the display value of the header column. A section out of range becomes an
// invalid index and so an empty value.
QVariant QmlKXTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical && m_columnAsHeader != -1)
        return data(index(section, m_columnAsHeader), Qt::DisplayRole);
    return QAbstractTableModel::headerData(section, orientation, role);
}

// Empty until the first row has been examined, since a role is registered only once its type is
// known.
QHash<int, QByteArray> QmlKXTableModel::roleNames() const
{
    return m_roleNames;
}

void QmlKXTableModel::classBegin() { }

// Ends the declaration phase. The flag is set first, so that rows() and the setters work on the
// live table from here on; the column count must come next, as the header check depends on it.
void QmlKXTableModel::componentComplete()
{
    m_completed = true;
    m_columnCount = m_columns.size();
    if (m_columnCount > 0)
        emit columnCountChanged();
    // Checks the value that setColumnAsHeader() took on trust earlier. Declaring 3 with only two
    // columns warns and falls back to -1.
    if (m_columnAsHeader < -1 || m_columnAsHeader >= m_columnCount) {
        qmlWarning(this).nospace() << "Expected \"columnAsHeader\" to be in range [-1; "
                                   << m_columnCount << "], but got " << m_columnAsHeader << ".";
        m_columnAsHeader = -1;
        emit columnAsHeaderChanged(m_columnAsHeader);
    }
    // Moved out of m_pendingRows before installing, as that buffer has no use after completion. If
    // no columns were declared, doSetRows() reports it and the rows are dropped.
    const QVector<QmlKXTableRow> pending = m_pendingRows;
    m_pendingRows.clear();
    doSetRows(pending);
}

// Checks a row passed in from script before it is added or replaced. The unwrapped row goes to
// *plainRow before any check, so callers may use it only when this returns true.
bool QmlKXTableModel::validateNewRow(const char *functionName, const QVariant &row, int rowIndex,
                                     NewRowOperation operation, QVariant *plainRow) const
{
    *plainRow = plainVariant(row);
    if (operation == OtherOperation) {
        if (rowIndex < 0) {
            qmlWarning(this) << functionName << ": \"rowIndex\" cannot be negative";
            return false;
        }
        // Equal to m_rowCount is fine: it means append, for insertRow() and setRow() alike.
        if (rowIndex > m_rowCount) {
            qmlWarning(this) << functionName << ": \"rowIndex\" " << rowIndex
                             << " is greater than rowCount() of " << m_rowCount;
            return false;
        }
    }
    // The first rows are needed to gather the metadata that later rows are checked against.
    if (m_columnMetadata.isEmpty())
        return true;

    // This looks at the original argument, not the unwrapped one, because only the script value
    // can tell an object or array from a simple value.
    if (row.userType() != qMetaTypeId<QJSValue>()) {
        qmlWarning(this) << functionName << ": expected \"row\" argument to be a QJSValue,"
                         << " but got " << row.typeName() << " instead:\n"
                         << row;
        return false;
    }
    const QJSValue value = row.value<QJSValue>();
    if (!value.isObject()) {
        qmlWarning(this) << functionName << ": expected \"row\" argument "
                         << "to be an object or array, but got:\n"
                         << value.toString();
        return false;
    }
    return validateRowContent(functionName, QmlKXTableRow(*plainRow, nullptr), rowIndex);
}

// Checks one row against the metadata without changing it. A row needs at least as many properties
// as there are columns, and each property named by a string role, with a type that is equal or
// convertible.
bool QmlKXTableModel::validateRowContent(const char *functionName, const QmlKXTableRow &row,
                                         int rowIndex) const
{
    if (!row.isMap()) {
        qmlWarning(this) << functionName << ": row manipulation functions "
                         << "do not support complex rows (row index: " << rowIndex << ")";
        return false;
    }
    // Extra properties are accepted: with 3 columns, a row of 5 properties passes this test and
    // one of 2 fails.
    if (row.propertyCount() < m_columnCount) {
        qmlWarning(this) << functionName << ": expected " << m_columnCount
                         << " columns, but only got " << row.propertyCount();
        return false;
    }

    for (int column = 0; column < m_columnMetadata.size(); ++column) {
        const ColumnMetadata &metadata = m_columnMetadata.at(column);
        for (const ColumnRoleMetadata &roleData : metadata.roles) {
            // A function role has no property of its own in the row, so there is nothing to look
            // for.
            if (!roleData.isStringRole)
                continue;
            const QVariant *found = row.find(roleData.name, &roleData.position);
            if (!found) {
                qmlWarning(this) << functionName << ": expected a property named " << roleData.name
                                 << " in row at index " << rowIndex << ", but couldn't find one";
                return false;
            }
            const QVariant &value = *found;
            if (value.userType() == roleData.type)
                continue;
            const QString valueTypeName = QString::fromLatin1(value.typeName());
            if (!value.canConvert(roleData.type)) {
                qmlWarning(this) << functionName << ": expected the property named "
                                 << roleData.name << " to be of type " << roleData.typeName
                                 << ", but got " << valueTypeName << " instead";
                return false;
            }
            // canConvert() only says that the types are compatible in general; text such as "abc"
            // passes it for a number but fails here. The conversion runs on a copy as a test.
            QVariant converted = value;
            if (!converted.convert(roleData.type)) {
                qmlWarning(this).nospace() << functionName << ": failed converting value " << value
                                           << " set at column " << column << " with role "
                                           << valueTypeName << " to " << roleData.typeName;
                return false;
            }
        }
    }
    return true;
}

// For rows that must already exist, so 0 to m_rowCount - 1; validateNewRow() allows one more.
bool QmlKXTableModel::validateRowIndex(const char *functionName, const char *argumentName,
                                       int index) const
{
    if (index < 0) {
        qmlWarning(this) << functionName << ": \"" << argumentName << "\" cannot be negative";
        return false;
    }
    if (index >= m_rowCount) {
        qmlWarning(this) << functionName << ": \"" << argumentName << "\" " << index
                         << " is greater than or equal to rowCount() of " << m_rowCount;
        return false;
    }
    return true;
}

// Derives each column's roles and their types from the first row alone. Callers make sure that
// there is a row: resizing already makes the metadata non-empty, which elsewhere means that it has
// been gathered.
void QmlKXTableModel::fetchColumnMetadata()
{
    m_columnMetadata.clear();
    m_columnMetadata.resize(m_columnCount);
    if (m_rows.isEmpty())
        return;
    const QVariant firstRow = m_rows.first().toVariant();
    // Points into firstRow's own data to avoid copying the map, so firstRow has to stay alive and
    // unchanged through the loop. Null when the row isn't a simple object; function roles work
    // even then.
    const QVariantMap *firstMap = firstRow.userType() == QMetaType::QVariantMap
            ? static_cast<const QVariantMap *>(firstRow.constData())
            : nullptr;
    const QHash<int, QString> supportedRoles = QmlKXTableModelColumn::supportedRoleNames();

    for (int column = 0; column < m_columnCount; ++column) {
        QmlKXTableModelColumn *columnObject = columnAt(column);
        if (!columnObject)
            continue;
        ColumnMetadata &metadata = m_columnMetadata[column];
        // Walks the built-in Qt roles from display to size hint. A role that the column doesn't
        // set has an undefined getter and is skipped.
        for (int role = Qt::DisplayRole; role <= Qt::SizeHintRole; ++role) {
            const QString roleName = supportedRoles.value(role);
            const QJSValue getter = columnObject->getterAtRole(roleName);
            if (getter.isUndefined())
                continue;

            ColumnRoleMetadata roleData;
            QVariant sample;
            if (getter.isString()) {
                if (!firstMap) {
                    qmlWarning(this) << "expected row for role " << roleName
                                     << " of TableModelColumn at index " << column
                                     << " to be a simple object, but it's " << firstRow.typeName()
                                     << " instead: " << firstRow;
                    continue;
                }
                roleData.isStringRole = true;
                roleData.name = getter.toString();
                // The getter's text is the property name, and the property's value in the first
                // row supplies the type.
                sample = firstMap->value(roleData.name);
            } else if (getter.isCallable()) {
                // A getter function is called once for row 0, just to learn the type of its
                // result.
                const QJSValue value = callColumnFunction("data()", "getter", roleName,
                                                          createIndex(0, column), getter, {});
                // A getter that fails gives no type: the role is left out.
                if (!value.isError())
                    sample = value.toVariant();
            } else {
                qmlWarning(this) << "TableModelColumn role for column at index " << column
                                 << " must be either a string or a function; actual type is: "
                                 << getter.toString();
                continue;
            }
            roleData.type = sample.userType();
            // Reached when the first row lacks the property or the getter returned nothing. The
            // role is then left out, and data() reports it as not available for this column.
            if (roleData.type == QMetaType::UnknownType)
                continue;
            roleData.typeName = QString::fromLatin1(sample.typeName());
            // Stored both by name and by role number, because setData() looks it up by name and
            // data() by number; the two must be filled together.
            metadata.roles.insert(roleName, roleData);
            metadata.byRole[role] = roleData;
            m_roleNames.insert(role, roleName.toLatin1());
        }
        // Remembers the property behind the display role for getColumnByRole() and
        // getRoleByColumn(). Columns without one get an empty name.
        const ColumnRoleMetadata display = metadata.roles.value(QStringLiteral("display"));
        m_columnRoleNames.insert(ColumnRoleBase + column,
                                 display.isStringRole ? display.name : QString());
    }
}

// Null when out of range, which can happen while m_columns is shorter than the reported column
// count; callers must check.
QmlKXTableModelColumn *QmlKXTableModel::columnAt(int column) const
{
    return column >= 0 && column < m_columns.size() ? m_columns.at(column).data() : nullptr;
}

// A model created outside QML may have no engine, in which case the column's engine is used. Null
// if neither has one.
QJSEngine *QmlKXTableModel::engineFor(QmlKXTableModelColumn *column) const
{
    if (QJSEngine *engine = qjsEngine(this))
        return engine;
    return column ? qjsEngine(column) : nullptr;
}

// Calls a getter with the index, or a setter with the index and the new value. A script error is
// logged with its place and also returned, so that callers can test isError().
QJSValue QmlKXTableModel::callColumnFunction(const char *caller, const char *kind,
                                             const QString &roleName, const QModelIndex &index,
                                             const QJSValue &function, const QVariant &value) const
{
    QJSEngine *engine = engineFor(columnAt(index.column()));
    // Undefined is not an error value; a getter's caller turns it into an empty variant.
    if (!engine)
        return QJSValue();
    QJSValueList arguments {engine->toScriptValue(index)};
    // Getters pass an empty variant, so they receive the index as their only argument.
    if (value.isValid())
        arguments.append(engine->toScriptValue(value));
    // call() isn't a const method, so it runs on a copy; both refer to the same script function.
    QJSValue callable = function;
    const QJSValue result = callable.call(arguments);
    if (result.isError()) {
        qmlWarning(this).nospace()
                << caller << ": the " << kind << " of role " << roleName << " at column "
                << index.column() << " threw " << qPrintable(result.toString()) << " ("
                << qPrintable(result.property(QStringLiteral("fileName")).toString()) << ":"
                << result.property(QStringLiteral("lineNumber")).toInt() << ")";
    }
    return result;
}

// Empty for a role that no column has registered.
QString QmlKXTableModel::roleNameOf(int role) const
{
    return QString::fromLatin1(m_roleNames.value(role));
}

// A null column is ignored. Like the other list callbacks, this changes m_columns alone and sends
// no signal; the count follows at completion or in updateColumns().
void QmlKXTableModel::columnsAppend(QQmlListProperty<QmlKXTableModelColumn> *property,
                                    QmlKXTableModelColumn *column)
{
    if (!qobject_cast<QmlKXTableModelColumn *>(column))
        return;
    static_cast<QmlKXTableModel *>(property->object)->m_columns.append(column);
}

int QmlKXTableModel::columnsCount(QQmlListProperty<QmlKXTableModelColumn> *property)
{
    return static_cast<QmlKXTableModel *>(property->object)->m_columns.size();
}

QmlKXTableModelColumn *QmlKXTableModel::columnsAt(QQmlListProperty<QmlKXTableModelColumn> *property,
                                                  int index)
{
    return static_cast<QmlKXTableModel *>(property->object)->columnAt(index);
}

// Only the list is emptied. Until updateColumns() runs, the model still reports its earlier
// columns and string roles still read from the metadata.
void QmlKXTableModel::columnsClear(QQmlListProperty<QmlKXTableModelColumn> *property)
{
    static_cast<QmlKXTableModel *>(property->object)->m_columns.clear();
}

// A null column or an index outside the list leaves the list unchanged.
void QmlKXTableModel::columnsReplace(QQmlListProperty<QmlKXTableModelColumn> *property, int index,
                                     QmlKXTableModelColumn *column)
{
    auto *model = static_cast<QmlKXTableModel *>(property->object);
    if (!qobject_cast<QmlKXTableModelColumn *>(column) || index < 0
        || index >= model->m_columns.size()) {
        return;
    }
    model->m_columns[index] = column;
}

void QmlKXTableModel::columnsRemoveLast(QQmlListProperty<QmlKXTableModelColumn> *property)
{
    auto *model = static_cast<QmlKXTableModel *>(property->object);
    // removeLast() requires a non-empty list, so the check has to stay.
    if (!model->m_columns.isEmpty())
        model->m_columns.removeLast();
}
