#include "qsjsonlistmodel.h"

#include "keyedlistdiff.h"

namespace {
constexpr int FirstRole = Qt::UserRole + 1;

QVector<QVariantMap> toRecords(const QVariantList &source)
{
    QVector<QVariantMap> records;
    records.reserve(source.size());
    for (const QVariant &entry : source)
        records.append(entry.toMap());
    return records;
}
} // namespace

QSJsonListModel::QSJsonListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void QSJsonListModel::setSource(const QVariantList &source)
{
    m_source = source;
    const QVector<QVariantMap> records = toRecords(source);
    const int oldCount = m_records.size();
    const QStringList roles = rolesFor(records, true);
    if (roles != m_roles)
        reset(roles, records);
    else
        patch(records);
    if (m_records.size() != oldCount)
        emit countChanged();
    emit sourceChanged();
}

void QSJsonListModel::setKeyField(const QString &keyField)
{
    if (m_keyField == keyField)
        return;
    m_keyField = keyField;
    emit keyFieldChanged();
}

void QSJsonListModel::setFields(const QStringList &fields)
{
    if (m_fields == fields)
        return;
    m_fields = fields;
    const QStringList roles = rolesFor(m_records, false);
    if (roles != m_roles)
        reset(roles, m_records);
    emit fieldsChanged();
}

QVariant QSJsonListModel::get(int row) const
{
    if (row < 0 || row >= m_records.size())
        return QVariant();
    return m_records.at(row);
}

int QSJsonListModel::indexOf(const QString &key) const
{
    for (int row = 0; row < m_records.size(); ++row) {
        if (keyOf(m_records.at(row)) == key)
            return row;
    }
    return -1;
}

int QSJsonListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_records.size();
}

QVariant QSJsonListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const int field = role - FirstRole;
    if (field < 0 || field >= m_roles.size())
        return QVariant();
    return m_records.at(index.row()).value(m_roles.at(field));
}

QHash<int, QByteArray> QSJsonListModel::roleNames() const
{
    QHash<int, QByteArray> names;
    for (int i = 0; i < m_roles.size(); ++i)
        names.insert(FirstRole + i, m_roles.at(i).toUtf8());
    return names;
}

QStringList QSJsonListModel::rolesFor(const QVector<QVariantMap> &records, bool keepKnown) const
{
    if (!m_fields.isEmpty())
        return m_fields;
    // Once known, the roles stay with new sources; the first record decides them while there
    // are none.
    if (keepKnown && !m_roles.isEmpty())
        return m_roles;
    return records.isEmpty() ? QStringList() : records.first().keys();
}

QString QSJsonListModel::keyOf(const QVariantMap &record) const
{
    const auto it = record.constFind(m_keyField);
    if (it == record.constEnd() || it->isNull())
        return QString();
    QString key = it->toString();
    // An empty text is a key like any other; only a missing value leaves a record unkeyed.
    return key.isNull() ? QStringLiteral("") : key;
}

void QSJsonListModel::reset(const QStringList &roles, const QVector<QVariantMap> &records)
{
    beginResetModel();
    m_roles = roles;
    m_records = records;
    endResetModel();
}

void QSJsonListModel::patch(const QVector<QVariantMap> &records)
{
    QVector<QString> oldKeys(m_records.size());
    QVector<QString> newKeys(records.size());
    if (m_keyField.isEmpty()) {
        // Without keys, pair by position.
        for (int i = 0; i < oldKeys.size(); ++i)
            oldKeys[i] = QString::number(i);
        for (int j = 0; j < newKeys.size(); ++j)
            newKeys[j] = QString::number(j);
    } else {
        for (int i = 0; i < oldKeys.size(); ++i)
            oldKeys[i] = keyOf(m_records.at(i));
        for (int j = 0; j < newKeys.size(); ++j)
            newKeys[j] = keyOf(records.at(j));
    }
    const KeyedListDiff diff(oldKeys, newKeys);

    // The new index of each record in the model as it stands, updated with every step.
    QVector<int> targets = diff.oldToNew();
    removeUnpaired(targets);
    moveIntoOrder(targets);
    insertNew(records, diff.newToOld());
    updateChanged(records);
}

void QSJsonListModel::removeUnpaired(QVector<int> &targets)
{
    int last = targets.size() - 1;
    while (last >= 0) {
        if (targets.at(last) >= 0) {
            --last;
            continue;
        }
        int first = last;
        while (first > 0 && targets.at(first - 1) < 0)
            --first;
        beginRemoveRows(QModelIndex(), first, last);
        m_records.erase(m_records.begin() + first, m_records.begin() + last + 1);
        targets.erase(targets.begin() + first, targets.begin() + last + 1);
        endRemoveRows();
        last = first - 1;
    }
}

void QSJsonListModel::moveIntoOrder(QVector<int> &targets)
{
    // The records of a longest run already in the new order stay; every other record moves
    // once, to just behind the record that precedes it in the new order.
    const QVector<bool> stays = KeyedListDiff::longestIncreasing(targets);
    QVector<int> byTarget = targets;
    std::sort(byTarget.begin(), byTarget.end());
    QVector<int> moving;
    for (int i = 0; i < targets.size(); ++i) {
        if (!stays.at(i))
            moving.append(targets.at(i));
    }
    std::sort(moving.begin(), moving.end());

    for (const int target : qAsConst(moving)) {
        const int rank = int(std::lower_bound(byTarget.begin(), byTarget.end(), target)
                             - byTarget.begin());
        const int from = targets.indexOf(target);
        const int predecessor = rank > 0 ? targets.indexOf(byTarget.at(rank - 1)) : -1;
        const int to = from > predecessor ? predecessor + 1 : predecessor;
        if (to == from)
            continue;
        beginMoveRows(QModelIndex(), from, from, QModelIndex(), to > from ? to + 1 : to);
        m_records.move(from, to);
        targets.move(from, to);
        endMoveRows();
    }
}

void QSJsonListModel::insertNew(const QVector<QVariantMap> &records, const QVector<int> &newToOld)
{
    int first = 0;
    while (first < records.size()) {
        if (newToOld.at(first) >= 0) {
            ++first;
            continue;
        }
        int last = first;
        while (last + 1 < records.size() && newToOld.at(last + 1) < 0)
            ++last;
        beginInsertRows(QModelIndex(), first, last);
        m_records.insert(first, last - first + 1, QVariantMap());
        std::copy(records.begin() + first, records.begin() + last + 1, m_records.begin() + first);
        endInsertRows();
        first = last + 1;
    }
}

void QSJsonListModel::updateChanged(const QVector<QVariantMap> &records)
{
    for (int row = 0; row < records.size(); ++row) {
        const QVariantMap &record = records.at(row);
        QVariantMap &current = m_records[row];
        if (current == record)
            continue;
        QVector<int> roles;
        for (int i = 0; i < m_roles.size(); ++i) {
            if (current.value(m_roles.at(i)) != record.value(m_roles.at(i)))
                roles.append(FirstRole + i);
        }
        current = record;
        // A change outside the roles is kept for get() but not announced.
        if (!roles.isEmpty())
            emit dataChanged(index(row), index(row), roles);
    }
}
