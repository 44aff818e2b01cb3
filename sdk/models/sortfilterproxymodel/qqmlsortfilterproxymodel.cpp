/*
 * Filters and sorts a source model and adds computed roles to it, for use from QML. Setters and
 * element signals lead to a refresh of the filter, the sorting or the proxy roles, which runs at
 * once or, when delayed, from the event loop, so that several changes share one run. Reads through
 * data() go to sourceData(), which answers proxy role ids from a cache or by evaluation and other
 * ids from the source. A model reset rebuilds the tables of role ids. Until componentComplete()
 * has run, all rows pass and keep their source order.
 */
#include "qqmlsortfilterproxymodel.h"

#include "sortfilterproxymodel/filters/filter.h"
#include "sortfilterproxymodel/proxyroles/proxyrole.h"
#include "sortfilterproxymodel/sorters/sorter.h"

#include <QtCore/qmetaobject.h>
#include <QtQml/qqmlinfo.h>

#include <algorithm>

namespace qqsfpm {

QQmlSortFilterProxyModel::QQmlSortFilterProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    // forceSort() relies on this being on.
    setDynamicSortFilter(true);
    // Another source, or a reset one, may use other ids for the same names, so the filter and sort
    // roles are looked up again.
    connect(this, &QAbstractProxyModel::sourceModelChanged, this,
            &QQmlSortFilterProxyModel::updateRoles);
    connect(this, &QAbstractItemModel::modelReset, this, &QQmlSortFilterProxyModel::updateRoles);
    // The flag spans the whole reset, so that queueInvalidateProxyRoles() stays silent in it.
    connect(this, &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_resetting = true; });
    connect(this, &QAbstractItemModel::modelReset, this, [this] { m_resetting = false; });
    // These signals can mean another number of rows; listeners may also hear countChanged when the
    // number is the same.
    connect(this, &QAbstractItemModel::rowsInserted, this, &QQmlSortFilterProxyModel::countChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &QQmlSortFilterProxyModel::countChanged);
    connect(this, &QAbstractItemModel::modelReset, this, &QQmlSortFilterProxyModel::countChanged);
    connect(this, &QAbstractItemModel::layoutChanged, this,
            &QQmlSortFilterProxyModel::countChanged);
    connect(this, &QAbstractItemModel::dataChanged, this, &QQmlSortFilterProxyModel::onDataChanged);
    connect(this, &QQmlSortFilterProxyModel::customSortOrderChanged, this,
            &QQmlSortFilterProxyModel::updateSorting);
}

QQmlSortFilterProxyModel::~QQmlSortFilterProxyModel() = default;

int QQmlSortFilterProxyModel::count() const
{
    return rowCount();
}

void QQmlSortFilterProxyModel::setDelayed(bool delayed)
{
    if (m_delayed == delayed)
        return;
    // Calls that are already queued still run after the delay is switched off.
    m_delayed = delayed;
    Q_EMIT delayedChanged();
}

void QQmlSortFilterProxyModel::setFilterRoleName(const QString &filterRoleName)
{
    if (m_filterRoleName == filterRoleName)
        return;
    m_filterRoleName = filterRoleName;
    updateFilterRole();
    Q_EMIT filterRoleNameChanged();
}

QString QQmlSortFilterProxyModel::filterPattern() const
{
    return filterRegExp().pattern();
}

void QQmlSortFilterProxyModel::setFilterPattern(const QString &filterPattern)
{
    // A copy is changed and then set as a whole, so the syntax and case sensitivity of the current
    // expression are kept.
    QRegExp regExp = filterRegExp();
    if (regExp.pattern() == filterPattern)
        return;
    // Tested before anything is stored: the old pattern stays in force and no change is signalled.
    if (filterPattern.size() > maximumPatternLength) {
        qmlWarning(this) << "filterPattern of " << filterPattern.size()
                         << " characters refused: the longest is " << maximumPatternLength;
        return;
    }
    regExp.setPattern(filterPattern);
    setFilterExpression(regExp);
    Q_EMIT filterPatternChanged();
}

QQmlSortFilterProxyModel::PatternSyntax QQmlSortFilterProxyModel::filterPatternSyntax() const
{
    return static_cast<PatternSyntax>(filterRegExp().patternSyntax());
}

void QQmlSortFilterProxyModel::setFilterPatternSyntax(PatternSyntax patternSyntax)
{
    QRegExp regExp = filterRegExp();
    // The enum is cast in both directions, so its values must equal those of QRegExp.
    const auto syntax = static_cast<QRegExp::PatternSyntax>(patternSyntax);
    if (regExp.patternSyntax() == syntax)
        return;
    regExp.setPatternSyntax(syntax);
    setFilterExpression(regExp);
    Q_EMIT filterPatternSyntaxChanged();
}

void QQmlSortFilterProxyModel::setFilterExpression(const QRegExp &regExp)
{
    // An expression that does not compile matches no row; say so once, when it is set.
    if (!regExp.isValid()) {
        qmlWarning(this) << "Invalid filterPattern \"" << regExp.pattern()
                         << "\": " << regExp.errorString();
    }
    // The base class re-filters by itself here, so the delay does not apply to the pattern.
    setFilterRegExp(regExp);
}

void QQmlSortFilterProxyModel::setFilterValue(const QVariant &filterValue)
{
    // An invalid value means that no value is filtered for, so a change of validity counts even
    // where == finds the two equal.
    if (m_filterValue == filterValue && m_filterValue.isValid() == filterValue.isValid())
        return;
    m_filterValue = filterValue;
    queueInvalidateFilter();
    Q_EMIT filterValueChanged();
}

void QQmlSortFilterProxyModel::setSortRoleName(const QString &sortRoleName)
{
    if (m_sortRoleName == sortRoleName)
        return;
    m_sortRoleName = sortRoleName;
    updateSortRole();
    Q_EMIT sortRoleNameChanged();
}

void QQmlSortFilterProxyModel::setAscendingSortOrder(bool ascendingSortOrder)
{
    if (m_ascendingSortOrder == ascendingSortOrder)
        return;
    // The base class stays at ascending order. lessThan() applies this flag to the sort role
    // alone, so the custom order, the sorters and the final tie-break by source row are not turned
    // round.
    m_ascendingSortOrder = ascendingSortOrder;
    Q_EMIT ascendingSortOrderChanged();
    queueUpdateSorting();
}

void QQmlSortFilterProxyModel::setColumnRoleNames(const QStringList &columnRoleNames)
{
    if (m_columnRoleNames == columnRoleNames)
        return;
    m_columnRoleNames = columnRoleNames;
    Q_EMIT columnRoleNamesChanged(m_columnRoleNames);
}

void QQmlSortFilterProxyModel::setCustomSortOrder(const QList<int> &customSortOrder)
{
    if (m_customSortOrder == customSortOrder)
        return;
    m_customSortOrder = customSortOrder;
    // The constructor connects this signal to updateSorting(), so the new order is applied at
    // once, delayed or not.
    Q_EMIT customSortOrderChanged(m_customSortOrder);
}

void QQmlSortFilterProxyModel::classBegin() { }

void QQmlSortFilterProxyModel::componentComplete()
{
    // Must come before invalidate(), which returns at once while this is false.
    m_completed = true;
    // The elements prepare themselves before invalidate() makes the model ask them about rows.
    for (Filter *filter : filters())
        filter->proxyModelCompleted(*this);
    for (Sorter *sorter : sorters())
        sorter->proxyModelCompleted(*this);
    for (ProxyRole *proxyRole : proxyRoles())
        proxyRole->proxyModelCompleted(*this);
    invalidate();
    // Sets the sort column, without which the base class would leave the rows in source order.
    sort(0, Qt::AscendingOrder);
}

QVariant QQmlSortFilterProxyModel::sourceData(const QModelIndex &sourceIndex, int role) const
{
    // No row or no role, no data: a ListModel reads past its roles for a negative id.
    if (!sourceIndex.isValid() || role < 0)
        return QVariant();
    if (!m_proxyRoleMap.isEmpty()) {
        const auto it = m_proxyRoleMap.constFind(role);
        if (it != m_proxyRoleMap.constEnd() && it->role)
            return proxyRoleData(sourceIndex, role, it->position, it->role, it->name);
    }
    // A column role reads the display role of another cell in the same row: with the column names
    // "name" and "size", the id Qt::UserRole + 1 stands for "size" and reads column 1, whichever
    // column sourceIndex is in.
    if (role < Qt::UserRole || m_columnRoleNames.isEmpty())
        return sourceIndex.data(role);
    const QAbstractItemModel *source = sourceIndex.model();
    const QModelIndex cell
            = source->index(sourceIndex.row(), role - Qt::UserRole, sourceIndex.parent());
    return source->data(cell, Qt::DisplayRole);
}

// Answers a proxy role from the cache or by evaluating it. Roles may read each other, so
// m_evaluating has one bit for each list position under evaluation, and m_evaluations has one
// entry for each nested evaluation, which collects in "reads" the positions it used, directly or
// through other roles.
QVariant QQmlSortFilterProxyModel::proxyRoleData(const QModelIndex &sourceIndex, int role,
                                                 int position, ProxyRole *proxyRole,
                                                 const QString &name) const
{
    if (position >= 64) {
        // No bit to note it by: evaluated every time, and what reads it is not kept either.
        for (Evaluation &evaluation : m_evaluations)
            evaluation.reads = ~quint64(0);
        return proxyRole->roleData(sourceIndex, *this, name);
    }
    const quint64 bit = quint64(1) << position;
    // Noted before the returns below: the evaluation around this one depends on the role even if
    // it gets an invalid variant.
    if (!m_evaluations.isEmpty())
        m_evaluations.last().reads |= bit;
    // A role asked for itself during its own evaluation.
    if (m_evaluating & bit)
        return QVariant();
    const QPair<QModelIndex, int> key(sourceIndex, role);
    const auto cached = m_proxyRoleValues.constFind(key);
    // A cached value that was built from a role now under evaluation is passed over, because that
    // role would read as invalid here and the result could differ.
    if (cached != m_proxyRoleValues.constEnd() && !(cached->reads & m_evaluating)) {
        // A cached answer skips the nested evaluation, so what it once read has to be handed on
        // from here.
        if (!m_evaluations.isEmpty())
            m_evaluations.last().reads |= cached->reads;
        return cached->value;
    }

    // Say roles 0 and 1 read each other and role 0 is asked for. m_evaluating becomes 1, then 3
    // while role 1 is evaluated. Role 1 asks for role 0, finds its bit set and gets an invalid
    // variant, with bit 0 noted in its reads. Here outer is 1, so role 1's value is not kept; role
    // 0's evaluation has an outer of 0, and its value is kept.
    const quint64 outer = m_evaluating;
    m_evaluating |= bit;
    m_evaluations.append({bit, 0});
    const QVariant value = proxyRole->roleData(sourceIndex, *this, name);
    const quint64 reads = m_evaluations.takeLast().reads;
    m_evaluating = outer;
    // What the inner evaluation read counts as read by the outer one too.
    if (!m_evaluations.isEmpty())
        m_evaluations.last().reads |= reads;
    // A value that read a role being evaluated around it holds only inside that evaluation.
    if (!(reads & outer)) {
        m_proxyRoleValues.insert(key, {value, reads});
        // The first value kept queues one clearing, so cached values last at most until the event
        // loop runs it.
        if (!m_forgetValuesQueued) {
            m_forgetValuesQueued = true;
            // The model is the context object, so the call is dropped if the model is destroyed
            // first. The casts are needed because reading is const while clearing is not.
            QMetaObject::invokeMethod(
                    const_cast<QQmlSortFilterProxyModel *>(this),
                    [this] {
                        const_cast<QQmlSortFilterProxyModel *>(this)->forgetProxyRoleValues();
                    },
                    Qt::QueuedConnection);
        }
    }
    return value;
}

void QQmlSortFilterProxyModel::forgetProxyRoleValues()
{
    // A direct call does not take back a queued one. That one may then clear newer values early,
    // which costs further evaluations but changes no answer.
    m_proxyRoleValues.clear();
    m_forgetValuesQueued = false;
}

QVariant QQmlSortFilterProxyModel::sourceData(const QModelIndex &sourceIndex,
                                              const QString &roleName) const
{
    const int role = roleForName(roleName);
    // An unknown name falls back to the display role here, whereas get() with a role name gives an
    // invalid variant for it.
    return sourceData(sourceIndex, role == -1 ? Qt::DisplayRole : role);
}

QHash<int, QByteArray> QQmlSortFilterProxyModel::roleNames() const
{
    // As long as the model has no table of its own, the names of the source answer.
    if (m_roleNames.isEmpty() && sourceModel())
        return sourceModel()->roleNames();
    return m_roleNames;
}

QVariant QQmlSortFilterProxyModel::data(const QModelIndex &index, int role) const
{
    return sourceData(mapToSource(index), role);
}

void QQmlSortFilterProxyModel::setSourceModel(QAbstractItemModel *model)
{
    if (model && model->roleNames().isEmpty()) {
        // A model that learns its roles from its first row (a ListModel) tells them only then.
        connect(model, &QAbstractItemModel::rowsInserted, this,
                &QQmlSortFilterProxyModel::initRoles, Qt::UniqueConnection);
    }
    // Cuts the connections made by this method for the former source; the base class looks after
    // its own.
    for (const QMetaObject::Connection &connection : qAsConst(m_sourceConnections))
        disconnect(connection);
    m_sourceConnections.clear();
    forgetProxyRoleValues();
    ++m_roleNamesVersion;
    if (model) {
        // Before the base class's own handlers, which filter and sort with the new values.
        const auto forget = [this] { forgetProxyRoleValues(); };
        // Slots run in the order in which they were connected, so these come before the call of
        // the base class below. The signals sent ahead of a change matter as well, because the
        // cache is keyed by model indexes, and the same row and column may mean another item
        // afterwards.
        m_sourceConnections = {
                connect(model, &QAbstractItemModel::dataChanged, this, forget),
                connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, forget),
                connect(model, &QAbstractItemModel::layoutChanged, this, forget),
                connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, forget),
                connect(model, &QAbstractItemModel::rowsInserted, this, forget),
                connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, forget),
                connect(model, &QAbstractItemModel::rowsRemoved, this, forget),
                connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this, forget),
                connect(model, &QAbstractItemModel::rowsMoved, this, forget),
                connect(model, &QAbstractItemModel::columnsAboutToBeInserted, this, forget),
                connect(model, &QAbstractItemModel::columnsAboutToBeRemoved, this, forget),
                connect(model, &QAbstractItemModel::columnsAboutToBeMoved, this, forget),
                connect(model, &QAbstractItemModel::modelAboutToBeReset, this, forget),
        };
    }
    QSortFilterProxyModel::setSourceModel(model);
    if (model) {
        // After the base class's own handlers, which filter only the rows that came.
        m_sourceConnections += {
                connect(model, &QAbstractItemModel::rowsInserted, this,
                        &QQmlSortFilterProxyModel::refilterRowIndexReaders),
                connect(model, &QAbstractItemModel::rowsRemoved, this,
                        &QQmlSortFilterProxyModel::refilterRowIndexReaders),
                connect(model, &QAbstractItemModel::rowsMoved, this,
                        &QQmlSortFilterProxyModel::refilterRowIndexReaders),
        };
    }
}

void QQmlSortFilterProxyModel::refilterRowIndexReaders()
{
    // Rows that came, went or moved give the rows after them other numbers and change the
    // count: a filter reading either may now answer otherwise for rows that stayed.
    if (anyFilterReadsRowIndex())
        queueInvalidateFilter();
}

void QQmlSortFilterProxyModel::sort(int column, Qt::SortOrder order)
{
    // The two notifications must enclose the comparisons, so that sorters can prepare for them and
    // tidy up after them.
    notifySortStarted();
    QSortFilterProxyModel::sort(column, order);
    rowCount(); // the base class sorts a mapping that is built lazily: build it now
    notifySortFinished();
}

int QQmlSortFilterProxyModel::roleForName(const QString &roleName) const
{
    if (!m_roleNames.isEmpty()) {
        // Filters and sorters ask with their own name for every row: remember the last one.
        if (!roleName.isSharedWith(m_lastRoleName)) {
            // Sharing is a test of the buffer, not of the text: an equal string with a buffer of
            // its own merely costs a hash lookup. Keeping a copy here holds on to the buffer, so
            // it cannot be reused for another name while it is remembered.
            m_lastRoleName = roleName;
            m_lastRoleId = m_roleIdsByName.value(roleName, -1);
        }
        return m_lastRoleId;
    }
    // The ids come sorted, so the lowest one wins, as it does in m_roleIdsByName.
    const QVector<int> ids = roleIdsForName(roleName);
    return ids.isEmpty() ? -1 : ids.first();
}

QVariantMap QQmlSortFilterProxyModel::get(int row) const
{
    QVariantMap map;
    // A row out of range gives an invalid index, and the map then has all role names with invalid
    // values.
    const QModelIndex modelIndex = index(row, 0);
    const QHash<int, QByteArray> roles = roleNames();
    for (auto it = roles.cbegin(); it != roles.cend(); ++it)
        map.insert(QString::fromLatin1(it.value()), data(modelIndex, it.key()));
    return map;
}

QVariant QQmlSortFilterProxyModel::get(int row, const QString &roleName) const
{
    return data(index(row, 0), roleForName(roleName));
}

QModelIndex QQmlSortFilterProxyModel::mapToSource(const QModelIndex &proxyIndex) const
{
    return QSortFilterProxyModel::mapToSource(proxyIndex);
}

int QQmlSortFilterProxyModel::mapToSource(int proxyRow) const
{
    const QModelIndex sourceIndex = mapToSource(index(proxyRow, 0));
    return sourceIndex.isValid() ? sourceIndex.row() : -1;
}

QModelIndex QQmlSortFilterProxyModel::mapFromSource(const QModelIndex &sourceIndex) const
{
    return QSortFilterProxyModel::mapFromSource(sourceIndex);
}

int QQmlSortFilterProxyModel::mapFromSource(int sourceRow) const
{
    QAbstractItemModel *source = sourceModel();
    if (!source)
        return -1;
    const QModelIndex proxyIndex = mapFromSource(source->index(sourceRow, 0));
    // A source row that is filtered out gives -1 as well as one that does not exist.
    return proxyIndex.isValid() ? proxyIndex.row() : -1;
}

int QQmlSortFilterProxyModel::columnCount(const QModelIndex &parent) const
{
    QAbstractItemModel *source = sourceModel();
    if (!source)
        return 0;
    // An index of this model names its row through the source model's index.
    return source->columnCount(parent.model() == this ? mapToSource(parent) : parent);
}

void QQmlSortFilterProxyModel::resetInternalData()
{
    // endResetModel() calls this before it emits modelReset, so listeners to that signal find the
    // new role table.
    QSortFilterProxyModel::resetInternalData();
    updateRoleNames();
}

// Folds repeated requests into one queued call. While the flag is set, further requests are
// dropped, so the called slot has to clear it.
void QQmlSortFilterProxyModel::queueCall(bool &queuedFlag, const char *slot)
{
    if (queuedFlag)
        return;
    queuedFlag = true;
    // The slot is looked up by its name at run time, so the name must match a slot or invokable
    // method.
    QMetaObject::invokeMethod(this, slot, Qt::QueuedConnection);
}

void QQmlSortFilterProxyModel::queueInvalidateFilter()
{
    if (!m_delayed) {
        invalidateFilter();
        return;
    }
    // A full invalidate() that is already queued will filter too.
    if (m_invalidateQueued)
        return;
    queueCall(m_invalidateFilterQueued, "invalidateFilter");
}

void QQmlSortFilterProxyModel::invalidateFilter()
{
    // Cleared before the early return; otherwise no later request would be queued.
    m_invalidateFilterQueued = false;
    if (!m_completed || m_invalidateQueued)
        return;
    // Marks a run over the rows, in which one filter may prepare its answers for the top-level
    // rows together.
    beginRefilter();
    QSortFilterProxyModel::invalidateFilter();
    endRefilter();
    Q_EMIT filterFinished();
}

void QQmlSortFilterProxyModel::queueInvalidate()
{
    if (!m_delayed) {
        invalidate();
        return;
    }
    queueCall(m_invalidateQueued, "invalidate");
}

void QQmlSortFilterProxyModel::invalidate()
{
    m_invalidateQueued = false;
    if (!m_completed)
        return;
    // The base class re-filters and re-sorts lazily; building the mapping inside the sorter
    // hooks makes that one sort with the hooks.
    notifySortStarted();
    beginRefilter();
    QSortFilterProxyModel::invalidate();
    rowCount();
    // Must follow rowCount(), which runs the filters: the prepared answers are dropped here.
    endRefilter();
    notifySortFinished();
}

void QQmlSortFilterProxyModel::queueUpdateSorting()
{
    if (!m_delayed) {
        updateSorting();
        return;
    }
    queueCall(m_sortingQueued, "updateSorting");
}

void QQmlSortFilterProxyModel::updateSorting()
{
    m_sortingQueued = false;
    notifySortStarted();
    forceSort();
    rowCount();
    notifySortFinished();
}

void QQmlSortFilterProxyModel::forceSort()
{
    // The base class skips a sort on an unchanged column and order while dynamic sorting is
    // on, and sorts anew when dynamic sorting is switched back on: that one sort is the update.
    if (dynamicSortFilter() && sortColumn() == 0 && sortOrder() == Qt::AscendingOrder) {
        setDynamicSortFilter(false);
        setDynamicSortFilter(true);
    } else {
        // Here the column, the order or dynamic sorting differs from what the base class would
        // skip, so a plain call does sort.
        QSortFilterProxyModel::sort(0, Qt::AscendingOrder);
    }
}

void QQmlSortFilterProxyModel::queueInvalidateProxyRoles()
{
    // A proxy role that changes its names invalidates inside the reset that follows; the reset
    // renews everything, and a model signals nothing else while it resets.
    if (m_resetting)
        return;
    // Filters and sorters may read proxy roles, so the rows are filtered and sorted anew as well.
    queueInvalidate();
    if (!m_delayed) {
        invalidateProxyRoles();
        return;
    }
    queueCall(m_invalidateProxyRolesQueued, "invalidateProxyRoles");
}

void QQmlSortFilterProxyModel::invalidateProxyRoles()
{
    m_invalidateProxyRolesQueued = false;
    if (!m_completed)
        return;
    const int rows = rowCount();
    const int columns = columnCount();
    // An empty model has no cell to name.
    if (rows == 0 || columns == 0)
        return;
    // The very list m_proxyRoleIds is sent, because onDataChanged() knows the model's own signals
    // by comparing with it.
    Q_EMIT dataChanged(index(0, 0), index(rows - 1, columns - 1), m_proxyRoleIds);
}

void QQmlSortFilterProxyModel::updateRoleNames()
{
    QAbstractItemModel *source = sourceModel();
    if (!source)
        return;
    m_roleNames = source->roleNames();
    ++m_roleNamesVersion;
    m_columnRoleIds.clear();
    for (int i = 0; i < m_columnRoleNames.size(); ++i) {
        // Column n gets the id Qt::UserRole + n, which replaces a source role of the same id.
        const int id = Qt::UserRole + i;
        m_roleNames.insert(id, m_columnRoleNames.at(i).toLocal8Bit());
        m_columnRoleIds.append(id);
    }

    m_proxyRoleMap.clear();
    m_proxyRoleIds.clear();
    // Proxy roles are numbered from above the highest id in use, so they replace no source or
    // column role: if the highest is 258, two proxy names get 259 and 260.
    int id = -1;
    for (auto it = m_roleNames.cbegin(); it != m_roleNames.cend(); ++it)
        id = qMax(id, it.key());
    // The cache is keyed by role id, and an id may stand for another role from now on.
    forgetProxyRoleValues();
    const QList<ProxyRole *> roles = proxyRoles();
    // The position becomes the bit of the role in proxyRoleData(), so all names that one proxy
    // role gives share a bit.
    for (int position = 0; position < roles.size(); ++position) {
        for (const QString &name : roles.at(position)->names()) {
            ++id;
            m_roleNames.insert(id, name.toUtf8());
            m_proxyRoleMap.insert(id, {roles.at(position), name, position});
            m_proxyRoleIds.append(id);
        }
    }

    m_roleIdsByName.clear();
    // The remembered answer belongs to the old table; a null name matches this one and gets -1.
    m_lastRoleName = QString();
    m_lastRoleId = -1;
    // A hash has no order, so the lowest id is chosen explicitly: if 257 and 260 are both called
    // "title", the name stands for 257. A source role thus wins over a proxy role of the same
    // name.
    for (auto it = m_roleNames.cbegin(); it != m_roleNames.cend(); ++it) {
        const QString name = QString::fromUtf8(it.value());
        const auto known = m_roleIdsByName.constFind(name);
        if (known == m_roleIdsByName.constEnd() || it.key() < known.value())
            m_roleIdsByName.insert(name, it.key());
    }
}

QVector<int> QQmlSortFilterProxyModel::roleIdsForName(const QString &roleName) const
{
    const QByteArray name = roleName.toUtf8();
    const QHash<int, QByteArray> roles = roleNames();
    QVector<int> ids;
    for (auto it = roles.cbegin(); it != roles.cend(); ++it) {
        if (it.value() == name)
            ids.append(it.key());
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

void QQmlSortFilterProxyModel::updateFilterRole()
{
    const QVector<int> ids = roleIdsForName(m_filterRoleName);
    // An unknown name leaves the former filter role in place; the next reset looks the name up
    // again.
    if (!ids.isEmpty())
        setFilterRole(ids.first());
}

void QQmlSortFilterProxyModel::updateSortRole()
{
    const QVector<int> ids = roleIdsForName(m_sortRoleName);
    if (ids.isEmpty())
        return;
    // The base class ignores an id it already has, although the id may stand for another role
    // after a reset. The update below sorts in that case too, with the sorters notified.
    setSortRole(ids.first());
    queueUpdateSorting();
}

void QQmlSortFilterProxyModel::updateRoles()
{
    updateFilterRole();
    updateSortRole();
}

void QQmlSortFilterProxyModel::initRoles()
{
    // Needed once: after the first rows have brought the role names, later ones need no new table.
    disconnect(sourceModel(), &QAbstractItemModel::rowsInserted, this,
               &QQmlSortFilterProxyModel::initRoles);
    // Rebuilds the tables without a model reset, so no modelReset signal leads to updateRoles()
    // and it is called here.
    resetInternalData();
    updateRoles();
}

// Adds the computed roles to a change that names some roles; an empty list already stands for all
// of them. With the proxy ids 259 and 260, a change of role 257 is followed by a signal for 259
// and 260 and, if there are column roles, by one for theirs.
void QQmlSortFilterProxyModel::onDataChanged(const QModelIndex &topLeft,
                                             const QModelIndex &bottomRight,
                                             const QVector<int> &roles)
{
    // Changed source data may change computed values; the re-emissions below come back here
    // with exactly one of the two id lists and stop.
    if (roles.isEmpty() || roles == m_proxyRoleIds || roles == m_columnRoleIds)
        return;
    if (!m_proxyRoleIds.isEmpty())
        Q_EMIT dataChanged(topLeft, bottomRight, m_proxyRoleIds);
    if (!m_columnRoleIds.isEmpty())
        Q_EMIT dataChanged(topLeft, bottomRight, m_columnRoleIds);
}

void QQmlSortFilterProxyModel::beginRefilter()
{
    m_refiltering = true;
    // Makes the first top-level row of the run ask for prepared answers again.
    m_rowAnswersAsked = false;
}

void QQmlSortFilterProxyModel::endRefilter()
{
    m_refiltering = false;
    // The answers were prepared for this run and may not fit the rows of a later one.
    if (m_answeringFilter)
        m_answeringFilter->forgetRowAnswers();
    m_answeringFilter = nullptr;
}

void QQmlSortFilterProxyModel::answerTopLevelRows() const
{
    // Set ahead of the returns, so that a run without a suitable filter does not try again at each
    // row.
    m_rowAnswersAsked = true;
    // Every row reaches the filters, and every row the first enabled one.
    if (m_filterValue.isValid() || !filterRegExp().isEmpty())
        return;
    for (Filter *filter : filters()) {
        if (filter->enabled()) {
            // Remembered so that endRefilter() can have it forget the answers.
            m_answeringFilter = filter;
            filter->answerTopLevelRows(*this);
            return;
        }
    }
}

bool QQmlSortFilterProxyModel::filterAcceptsRow(int sourceRow,
                                                const QModelIndex &sourceParent) const
{
    if (!m_completed)
        return true;
    // Rows tested outside such a run, and rows below a parent, do not start the preparation.
    if (m_refiltering && !m_rowAnswersAsked && !sourceParent.isValid())
        answerTopLevelRows();
    const QModelIndex sourceIndex = sourceModel()->index(sourceRow, 0, sourceParent);
    // A row has to pass the value, then the pattern of the base class, then the list of filters.
    if (m_filterValue.isValid() && sourceIndex.data(filterRole()) != m_filterValue)
        return false;
    if (!QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent))
        return false;
    return allFiltersAcceptRow(sourceIndex, *this);
}

bool QQmlSortFilterProxyModel::lessThan(const QModelIndex &sourceLeft,
                                        const QModelIndex &sourceRight) const
{
    if (!m_completed)
        return sourceLeft.row() < sourceRight.row();

    // The list gives each source row its rank, not the row to show at each place: [2, 0, 1] puts
    // source row 1 first, then row 2, then row 0. While it is not empty, the sort role and the
    // sorters are not consulted.
    if (!m_customSortOrder.isEmpty()) {
        const int length = m_customSortOrder.size();
        if (sourceLeft.row() >= length) {
            // Unlisted rows keep source order, whatever order they had before.
            return sourceRight.row() >= length && sourceLeft.row() < sourceRight.row();
        }
        // Listed rows come before unlisted ones.
        if (sourceRight.row() >= length)
            return true;
        return m_customSortOrder.at(sourceLeft.row()) < m_customSortOrder.at(sourceRight.row());
    }

    // Compares in both directions, since a tie shows when neither row is less than the other. In
    // descending order the lesser row answers false and the greater one true; a tie passes on to
    // the sorters.
    if (!m_sortRoleName.isEmpty()) {
        if (QSortFilterProxyModel::lessThan(sourceLeft, sourceRight))
            return m_ascendingSortOrder;
        if (QSortFilterProxyModel::lessThan(sourceRight, sourceLeft))
            return !m_ascendingSortOrder;
    }

    for (Sorter *sorter : sortersByPriority()) {
        if (!sorter->enabled())
            continue;
        // A negative result puts the left row first, and zero leaves the decision to the next
        // sorter.
        const int comparison = sorter->compareRows(sourceLeft, sourceRight, *this);
        if (comparison != 0)
            return comparison < 0;
    }
    // The source row settles the ties that remain, so the result does not depend on the order the
    // rows had before.
    return sourceLeft.row() < sourceRight.row();
}

const QList<Sorter *> &QQmlSortFilterProxyModel::sortersByPriority() const
{
    // Built on demand and kept, because lessThan() may ask for it at each comparison. Higher
    // priorities go first, and the stable sort keeps equal ones in list order: priorities 0, 5 and
    // 5 give the second sorter, the third, then the first.
    if (!m_sortersByPriorityValid) {
        m_sortersByPriority = SorterContainer::sorters();
        std::stable_sort(m_sortersByPriority.begin(), m_sortersByPriority.end(),
                         [](Sorter *a, Sorter *b) { return a->priority() > b->priority(); });
        m_sortersByPriorityValid = true;
    }
    return m_sortersByPriority;
}

void QQmlSortFilterProxyModel::invalidateSorterOrder()
{
    m_sortersByPriorityValid = false;
}

void QQmlSortFilterProxyModel::notifySortStarted()
{
    // Disabled sorters are notified too; lessThan() is what skips them.
    for (Sorter *sorter : SorterContainer::sorters())
        sorter->sortStarted(*this);
}

void QQmlSortFilterProxyModel::notifySortFinished()
{
    for (Sorter *sorter : SorterContainer::sorters())
        sorter->sortFinished(*this);
    Q_EMIT sortFinished();
}

void QQmlSortFilterProxyModel::onFilterAppended(Filter *filter)
{
    connect(filter, &Filter::invalidated, this, &QQmlSortFilterProxyModel::queueInvalidateFilter);
    queueInvalidateFilter();
}

void QQmlSortFilterProxyModel::onFilterRemoved(Filter *filter)
{
    Q_UNUSED(filter)
    queueInvalidateFilter();
}

void QQmlSortFilterProxyModel::onFiltersCleared()
{
    queueInvalidateFilter();
}

void QQmlSortFilterProxyModel::onSorterAppended(Sorter *sorter)
{
    // Must come before queueUpdateSorting(), which sorts at once when there is no delay and would
    // use the old list.
    invalidateSorterOrder();
    // This marks the list as stale and does not sort by itself.
    connect(sorter, &Sorter::priorityChanged, this,
            &QQmlSortFilterProxyModel::invalidateSorterOrder);
    connect(sorter, &Sorter::invalidated, this, &QQmlSortFilterProxyModel::queueUpdateSorting);
    queueUpdateSorting();
}

void QQmlSortFilterProxyModel::onSorterRemoved(Sorter *sorter)
{
    Q_UNUSED(sorter)
    invalidateSorterOrder();
    queueUpdateSorting();
}

void QQmlSortFilterProxyModel::onSortersCleared()
{
    invalidateSorterOrder();
    queueUpdateSorting();
}

void QQmlSortFilterProxyModel::onProxyRoleAppended(ProxyRole *proxyRole)
{
    // The reset makes endResetModel() rebuild the role table with the names of the new role.
    beginResetModel();
    // The values go first, so that the refresh reads new ones; a role reads a changed property
    // from its next evaluation on, whether or not the change refreshes the role.
    connect(proxyRole, &ProxyRole::invalidated, this,
            &QQmlSortFilterProxyModel::forgetProxyRoleValues);
    // Notify signals found through the meta-object are connected to a QMetaMethod, so
    // forgetProxyRoleValues() must stay a slot with this exact signature.
    const QMetaMethod forget
            = staticMetaObject.method(staticMetaObject.indexOfSlot("forgetProxyRoleValues()"));
    const QMetaObject *roleType = proxyRole->metaObject();
    // Inherited properties are included, so those a subclass adds need no connection of their own
    // here.
    for (int i = 0; i < roleType->propertyCount(); ++i) {
        if (roleType->property(i).hasNotifySignal())
            connect(proxyRole, roleType->property(i).notifySignal(), this, forget);
    }
    connect(proxyRole, &ProxyRole::invalidated, this,
            &QQmlSortFilterProxyModel::queueInvalidateProxyRoles);
    // The two signals must come in pairs: the first opens a reset that the second has to close.
    connect(proxyRole, &ProxyRole::namesAboutToBeChanged, this,
            &QQmlSortFilterProxyModel::beginResetModel);
    connect(proxyRole, &ProxyRole::namesChanged, this, &QQmlSortFilterProxyModel::endResetModel);
    endResetModel();
}

void QQmlSortFilterProxyModel::onProxyRoleRemoved(ProxyRole *proxyRole)
{
    Q_UNUSED(proxyRole)
    resetProxyRoles();
}

void QQmlSortFilterProxyModel::onProxyRolesCleared()
{
    resetProxyRoles();
}

void QQmlSortFilterProxyModel::resetProxyRoles()
{
    // Nothing has to happen between the two calls: the list has already changed, and the end of
    // the reset rebuilds the role table from it.
    beginResetModel();
    endResetModel();
}

QQmlListProperty<Filter> QQmlSortFilterProxyModel::filtersListProperty()
{
    return FilterContainer::filtersListProperty(this);
}

QQmlListProperty<Sorter> QQmlSortFilterProxyModel::sortersListProperty()
{
    return SorterContainer::sortersListProperty(this);
}

QQmlListProperty<ProxyRole> QQmlSortFilterProxyModel::proxyRolesListProperty()
{
    return ProxyRoleContainer::proxyRolesListProperty(this);
}

} // namespace qqsfpm
