#include "qsjsonlistmodel.h"

#include "jsonrecordreader.h"
#include "keyedlistdiff.h"
#include "slottedrows.h"

#include <QtQml/qqmlinfo.h>

namespace {
constexpr int FirstRole = Qt::UserRole + 1;
// A view's cost for following one step of a patch grows with the length of the list: a patch
// announces steps one by one while their number times the rows stays within this budget, and
// always a few.
constexpr qint64 StepBudget = qint64(1) << 24;
constexpr int FewSteps = 16;

int affordableSteps(int rows)
{
    return int(qMax<qint64>(FewSteps, StepBudget / qMax(rows, 1)));
}

// The roles of the fields marked in `fields`.
QVector<int> rolesOf(const QVector<bool> &fields)
{
    QVector<int> roles;
    for (int i = 0; i < fields.size(); ++i) {
        if (fields.at(i))
            roles.append(FirstRole + i);
    }
    return roles;
}

// The number of runs of `value` in `values`.
int runsOf(const QVector<int> &values, int value)
{
    int runs = 0;
    for (int i = 0; i < values.size(); ++i) {
        if (values.at(i) == value && (i == 0 || values.at(i - 1) != value))
            ++runs;
    }
    return runs;
}

// The old record that moves into the new place `j`, -1 where none does: a paired record that is
// not among those that stay.
int movingInto(const QVector<int> &newToOld, const QVector<bool> &stays, int j)
{
    const int old = newToOld.at(j);
    return old >= 0 && !stays.at(old) ? old : -1;
}

// Of the records moving into the new places, the number of those from `first` on that come one
// after another: they move as one.
int moveLength(const QVector<int> &newToOld, const QVector<bool> &stays, int first)
{
    const int old = movingInto(newToOld, stays, first);
    if (old < 0)
        return 0;
    int length = 1;
    while (first + length < newToOld.size()
           && movingInto(newToOld, stays, first + length) == old + length)
        ++length;
    return length;
}

// The number of moves, records next to each other taken together.
int movesOf(const QVector<int> &newToOld, const QVector<bool> &stays)
{
    int moves = 0;
    for (int j = 0; j < newToOld.size(); j += qMax(1, moveLength(newToOld, stays, j))) {
        if (movingInto(newToOld, stays, j) >= 0)
            ++moves;
    }
    return moves;
}
} // namespace

QSJsonListModel::QSJsonListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void QSJsonListModel::setSource(const QJSValue &source)
{
    // A handler of a step being announced gives another source: the records the views follow
    // are half old, half new until the patch ends, so the new source follows it.
    if (deferWhileAnnouncing([this, source] { setSource(source); }))
        return;
    const JsonRecordReader reader(source);
    const int oldCount = m_records.count();
    // Once known, the roles stay with new sources; the first record decides them while there
    // are none.
    QStringList roles = m_fields;
    if (roles.isEmpty())
        roles = m_roles.isEmpty() ? reader.firstFields() : m_roles;
    // Keys held by a role are taken while the records are read.
    const int keyRole = m_keyField.isEmpty() ? -1 : roles.indexOf(m_keyField);
    JsonRecords records;
    QString thrown;
    // A source whose reading threw is not taken: the views go on showing whole records.
    if (!reader.read(roles, keyRole, &records, &thrown)) {
        qmlWarning(this).noquote() << "JsonListModel: the source could not be read, the model "
                                      "keeps its records: "
                                   << thrown;
        return;
    }
    m_source = source;
    if (keyRole < 0)
        keyRecords(&records, roles);
    {
        const Announcing announcing(this);
        if (roles != m_roles)
            reset(roles, std::move(records));
        else
            patch(std::move(records));
    }
    if (m_records.count() != oldCount)
        emit countChanged();
    emit sourceChanged();
    runDeferred();
}

void QSJsonListModel::setKeyField(const QString &keyField)
{
    if (deferWhileAnnouncing([this, keyField] { setKeyField(keyField); }))
        return;
    if (m_keyField == keyField)
        return;
    m_keyField = keyField;
    keyRecords(&m_records, m_roles);
    emit keyFieldChanged();
}

void QSJsonListModel::setFields(const QStringList &fields)
{
    if (deferWhileAnnouncing([this, fields] { setFields(fields); }))
        return;
    if (m_fields == fields)
        return;
    m_fields = fields;
    QStringList roles = fields;
    if (roles.isEmpty() && m_records.count() > 0)
        roles = m_records.toMap(0, m_roles).keys();
    if (roles != m_roles) {
        JsonRecords records(roles.size(), m_records.count());
        for (int i = 0; i < m_records.count(); ++i)
            records.setFields(i, m_records.toMap(i, m_roles), roles);
        keyRecords(&records, roles);
        const Announcing announcing(this);
        reset(roles, std::move(records));
    }
    emit fieldsChanged();
    runDeferred();
}

bool QSJsonListModel::deferWhileAnnouncing(std::function<void()> change)
{
    if (!m_announcing)
        return false;
    m_deferred.append(std::move(change));
    return true;
}

void QSJsonListModel::runDeferred()
{
    // Each change may announce steps whose handlers defer more; they run in the order given.
    while (!m_announcing && !m_deferred.isEmpty())
        m_deferred.takeFirst()();
}

QVariant QSJsonListModel::get(int row) const
{
    if (row < 0 || row >= count())
        return QVariant();
    const RecordAt record = recordAt(row);
    return record.records->toMap(record.record, m_roles);
}

int QSJsonListModel::indexOf(const QString &key) const
{
    const int keyRole = m_roles.indexOf(m_keyField);
    for (int row = 0; row < count(); ++row) {
        const RecordAt record = recordAt(row);
        if (keyOf(*record.records, record.record, keyRole) == key)
            return row;
    }
    return -1;
}

int QSJsonListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant QSJsonListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const int field = role - FirstRole;
    if (field < 0 || field >= m_roles.size())
        return QVariant();
    const RecordAt record = recordAt(index.row());
    return record.records->value(record.record, field);
}

int QSJsonListModel::count() const
{
    return m_patchRows ? m_patchRows->count() : m_records.count();
}

QSJsonListModel::RecordAt QSJsonListModel::recordAt(int row) const
{
    if (!m_patchRows)
        return {&m_records, row};
    // The entries of a patch's rows name the old records first, then the new ones.
    const int entry = m_patchRows->at(row);
    const int oldCount = m_patchOld->count();
    return entry < oldCount ? RecordAt {m_patchOld, entry}
                            : RecordAt {m_patchNew, entry - oldCount};
}

QHash<int, QByteArray> QSJsonListModel::roleNames() const
{
    QHash<int, QByteArray> names;
    for (int i = 0; i < m_roles.size(); ++i)
        names.insert(FirstRole + i, m_roles.at(i).toUtf8());
    return names;
}

QString QSJsonListModel::keyOf(const JsonRecords &records, int record, int keyRole) const
{
    // A role's value is read where it lies; another field is looked up by its name.
    return JsonRecords::keyOf(keyRole >= 0 ? records.value(record, keyRole)
                                           : records.field(record, m_keyField, -1));
}

void QSJsonListModel::reset(const QStringList &roles, JsonRecords records)
{
    beginResetModel();
    m_roles = roles;
    m_records = std::move(records);
    endResetModel();
}

void QSJsonListModel::keyRecords(JsonRecords *records, const QStringList &roles) const
{
    const int keyRole = m_keyField.isEmpty() ? -1 : roles.indexOf(m_keyField);
    if (keyRole >= 0) {
        records->keyByRole(keyRole);
        records->addKeys();
        return;
    }
    QVector<QString> keys;
    keys.reserve(records->count());
    for (int i = 0; i < records->count(); ++i) {
        // Without a key field, records pair by position.
        keys.append(m_keyField.isEmpty() ? QString::number(i) : keyOf(*records, i, -1));
    }
    records->keyByTexts(keys);
}

void QSJsonListModel::patch(JsonRecords records)
{
    const KeyedListDiff diff(m_records, records);
    const QVector<int> &oldToNew = diff.oldToNew();
    const QVector<int> &newToOld = diff.newToOld();

    // Views follow each announced step at a cost that grows with the length of the list: past
    // what they can follow fast, records that come and go in many places are one reset, and
    // records that move in many places one layout change.
    const int comings = runsOf(oldToNew, -1) + runsOf(newToOld, -1);
    const int affordable = affordableSteps(qMax(m_records.count(), records.count()));
    if (comings > affordable) {
        reset(m_roles, std::move(records));
        return;
    }
    // The paired records of a longest run already in the new order stay where they are; every
    // other paired record moves once, to just behind the record that precedes it in the new
    // order.
    const QVector<bool> stays = KeyedListDiff::longestIncreasing(oldToNew);

    // While the steps are announced, the rows hold old records and, once inserted, new ones;
    // afterwards they are the new records in order.
    const JsonRecords old = std::move(m_records);
    m_records = JsonRecords();
    m_patchOld = &old;
    m_patchNew = &records;
    if (comings + movesOf(newToOld, stays) <= affordable)
        announceMoves(oldToNew, newToOld, stays);
    else
        announceLayout(oldToNew, newToOld);
    m_records = std::move(records);
    m_patchOld = nullptr;
    m_patchNew = nullptr;
    updateChanged(old, newToOld, affordable);
}

void QSJsonListModel::announceMoves(const QVector<int> &oldToNew, const QVector<int> &newToOld,
                                    const QVector<bool> &stays)
{
    // Every old record has a slot; behind each staying record come slots for the new records
    // up to the next staying one, and before the first a slot for each new record ahead of it.
    // A record that moves or comes in takes the slot of its new place, so each step is a slot
    // change, and the rows at any moment are the occupied slots in order.
    const int newCount = newToOld.size();
    const int oldCount = oldToNew.size();
    // The first staying record at or after `from`.
    const auto nextStaying = [&stays, oldCount](int from) {
        while (from < oldCount && !stays.at(from))
            ++from;
        return from;
    };
    QVector<int> oldSlot(oldCount);
    int staying = nextStaying(0);
    int slot = staying < oldCount ? oldToNew.at(staying) : newCount;
    for (int i = 0; i < oldCount; ++i) {
        oldSlot[i] = slot++;
        if (i == staying) {
            staying = nextStaying(i + 1);
            const int next = staying < oldCount ? oldToNew.at(staying) : newCount;
            slot += next - oldToNew.at(i) - 1;
        }
    }
    QVector<int> newSlot(newCount);
    int anchorSlot = -1;
    int anchorTarget = -1;
    for (int j = 0; j < newCount; ++j) {
        const int old = newToOld.at(j);
        if (old >= 0 && stays.at(old)) {
            anchorSlot = oldSlot.at(old);
            anchorTarget = j;
        }
        newSlot[j] = anchorSlot < 0 ? j : anchorSlot + (j - anchorTarget);
    }

    SlottedRows rows(slot, oldSlot);
    m_patchRows = &rows;
    removeUnpaired(oldToNew, oldSlot);
    moveIntoOrder(newToOld, stays, oldSlot, newSlot);
    insertNew(newToOld, newSlot);
    m_patchRows = nullptr;
}

void QSJsonListModel::announceLayout(const QVector<int> &oldToNew, const QVector<int> &newToOld)
{
    // A slot per old record until the layout change, a slot per new one after it.
    SlottedRows rows(oldToNew.size());
    m_patchRows = &rows;
    removeUnpaired(oldToNew, QVector<int>());
    rearrange(oldToNew, newToOld);
    insertNew(newToOld, QVector<int>());
    m_patchRows = nullptr;
}

void QSJsonListModel::removeUnpaired(const QVector<int> &oldToNew, const QVector<int> &oldSlot)
{
    const bool slotIsIndex = oldSlot.isEmpty();
    // From the back, so that the rows of a run are still its old indices.
    int last = oldToNew.size() - 1;
    while (last >= 0) {
        if (oldToNew.at(last) >= 0) {
            --last;
            continue;
        }
        int first = last;
        while (first > 0 && oldToNew.at(first - 1) < 0)
            --first;
        beginRemoveRows(QModelIndex(), first, last);
        for (int i = first; i <= last; ++i)
            m_patchRows->vacate(slotIsIndex ? i : oldSlot.at(i));
        endRemoveRows();
        last = first - 1;
    }
}

void QSJsonListModel::moveIntoOrder(const QVector<int> &newToOld, const QVector<bool> &stays,
                                    const QVector<int> &oldSlot, const QVector<int> &newSlot)
{
    // In the order of their new places, so that the predecessor of each is in place already.
    // Records next to each other in both orders move together.
    for (int j = 0; j < newToOld.size();) {
        const int old = movingInto(newToOld, stays, j);
        const int length = moveLength(newToOld, stays, j);
        if (length == 0) {
            ++j;
            continue;
        }
        const int from = m_patchRows->rowOf(oldSlot.at(old));
        const int before = m_patchRows->rowOf(newSlot.at(j));
        // Next to its place already (nothing occupies the slots between): no visible move.
        const bool visible = before != from && before != from + length;
        if (visible)
            beginMoveRows(QModelIndex(), from, from + length - 1, QModelIndex(), before);
        // The run's old records follow each other, as do its new places.
        for (int k = 0; k < length; ++k)
            m_patchRows->occupy(newSlot.at(j + k), m_patchRows->vacate(oldSlot.at(old + k)));
        if (visible)
            endMoveRows();
        j += length;
    }
}

void QSJsonListModel::rearrange(const QVector<int> &oldToNew, const QVector<int> &newToOld)
{
    // Without a hint: a view that keeps its delegates by row builds them anew rather than
    // showing each record in the delegate of another. Persistent indexes follow their records.
    emit layoutAboutToBeChanged();
    const QModelIndexList persistent = persistentIndexList();
    // The rows' entries name the old records.
    QVector<int> persistentOld;
    persistentOld.reserve(persistent.size());
    for (const QModelIndex &before : persistent)
        persistentOld.append(m_patchRows->at(before.row()));
    // Every paired record takes the slot of its new place at once.
    m_patchRows->assign(newToOld);
    QModelIndexList moved;
    moved.reserve(persistent.size());
    for (int i = 0; i < persistent.size(); ++i) {
        const int row = m_patchRows->rowOf(oldToNew.at(persistentOld.at(i)));
        moved.append(index(row, persistent.at(i).column()));
    }
    changePersistentIndexList(persistent, moved);
    emit layoutChanged();
}

void QSJsonListModel::insertNew(const QVector<int> &newToOld, const QVector<int> &newSlot)
{
    const bool slotIsIndex = newSlot.isEmpty();
    const int oldCount = m_patchOld->count();
    // Every record before a run is in its new place, so the run's rows are its new indices.
    int first = 0;
    while (first < newToOld.size()) {
        if (newToOld.at(first) >= 0) {
            ++first;
            continue;
        }
        int last = first;
        while (last + 1 < newToOld.size() && newToOld.at(last + 1) < 0)
            ++last;
        beginInsertRows(QModelIndex(), first, last);
        for (int j = first; j <= last; ++j)
            m_patchRows->occupy(slotIsIndex ? j : newSlot.at(j), oldCount + j);
        endInsertRows();
        first = last + 1;
    }
}

void QSJsonListModel::updateChanged(const JsonRecords &old, const QVector<int> &newToOld,
                                    int affordable)
{
    // Changed rows next to each other are announced together, with the roles changed in any of
    // them; changed rows in more places than views follow fast are one signal over them all.
    struct Run
    {
        int first;
        int last;
        QVector<bool> roles; // left empty once the runs are too many to be announced apart
    };
    QVector<Run> runs;
    QVector<bool> allRoles(m_roles.size(), false);
    QVector<bool> rowRoles(m_roles.size(), false);
    for (int row = 0; row < m_records.count(); ++row) {
        const int was = newToOld.at(row);
        if (was < 0 || m_records.same(row, old, was, &rowRoles))
            continue;
        const bool announced = rowRoles.contains(true);
        // A change outside the roles is kept for get() but not announced.
        if (!announced)
            continue;
        if (runs.isEmpty() || runs.last().last + 1 != row) {
            const bool apart = runs.size() < affordable;
            runs.append({row, row, apart ? QVector<bool>(m_roles.size(), false) : QVector<bool>()});
        }
        Run &run = runs.last();
        run.last = row;
        for (int i = 0; i < m_roles.size(); ++i) {
            allRoles[i] = allRoles.at(i) || rowRoles.at(i);
            if (!run.roles.isEmpty())
                run.roles[i] = run.roles.at(i) || rowRoles.at(i);
        }
    }
    if (runs.size() > affordable) {
        emit dataChanged(index(runs.first().first), index(runs.last().last), rolesOf(allRoles));
        return;
    }
    for (const Run &run : qAsConst(runs))
        emit dataChanged(index(run.first), index(run.last), rolesOf(run.roles));
}
