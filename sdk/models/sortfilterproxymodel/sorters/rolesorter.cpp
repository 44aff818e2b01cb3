/*
 * Orders rows by the QVariant each one holds for a single role, looked up by name in the proxy
 * model. sortStarted() opens a per-sort cache and sortFinished() empties it; in between, compare()
 * reads a top-level row's value once through readValue() and afterwards takes it from m_values.
 * Outside a sort, or for a nested row, sourceData() fetches both values afresh. Either way
 * compareValues() decides the order.
 */
#include "rolesorter.h"

#include "sortfilterproxymodel/qqmlsortfilterproxymodel.h"

#include <QtCore/private/qabstractitemmodel_p.h>

#include <algorithm>

namespace qqsfpm {

void RoleSorter::setRoleName(const QString &roleName)
{
    if (m_roleName == roleName)
        return;
    m_roleName = roleName;
    Q_EMIT roleNameChanged();
    invalidate();
}

void RoleSorter::sortStarted(const QQmlSortFilterProxyModel &proxyModel)
{
    m_sorting = true;
    // List and table models have one level only: no index needs its parent looked up.
    const QAbstractItemModel *source = proxyModel.sourceModel();
    // A null source fails both casts, and cachesRow() then checks each index's parent.
    m_flatSource = qobject_cast<const QAbstractListModel *>(source)
            || qobject_cast<const QAbstractTableModel *>(source);
}

void RoleSorter::sortFinished(const QQmlSortFilterProxyModel &proxyModel)
{
    Q_UNUSED(proxyModel)
    m_sorting = false;
    // Rows and values change between sorts.
    m_values.clear();
    // Emptied together with m_values: readValue() tests only the size of m_values before it
    // indexes both.
    m_valueRead.clear();
}

void RoleSorter::readValue(const QModelIndex &sourceIndex, int role,
                           const QQmlSortFilterProxyModel &proxyModel) const
{
    const auto row = std::size_t(sourceIndex.row());
    if (m_values.size() <= row) {
        const auto rows = std::size_t(proxyModel.sourceModel()->rowCount());
        // Room for all rows at once avoids growing row by row: with 100 rows, row 5 sizes the
        // cache to 100. A row past the count, say 120, still gets its slot, 121 in all.
        m_values.resize(std::max(row + 1, rows));
        m_valueRead.resize(m_values.size());
    }
    // A flag of its own, since an invalid QVariant can be a row's real value and would otherwise
    // be read again on each comparison.
    if (!m_valueRead[row]) {
        m_values[row] = proxyModel.sourceData(sourceIndex, role);
        m_valueRead[row] = true;
    }
}

QPair<QVariant, QVariant> RoleSorter::sourceData(const QModelIndex &sourceLeft,
                                                 const QModelIndex &sourceRight,
                                                 const QQmlSortFilterProxyModel &proxyModel) const
{
    const int role = proxyModel.roleForName(m_roleName);
    if (role == -1)
        return {};
    return qMakePair(proxyModel.sourceData(sourceLeft, role),
                     proxyModel.sourceData(sourceRight, role));
}

namespace {
template<typename T>
int threeWay(const T &left, const T &right)
{
    // Needs only operator<: 3 and 7 give -1, 7 and 3 give 1. A double NaN is less than nothing and
    // gives 0.
    return left < right ? -1 : (right < left ? 1 : 0);
}
} // namespace

int RoleSorter::compare(const QModelIndex &sourceLeft, const QModelIndex &sourceRight,
                        const QQmlSortFilterProxyModel &proxyModel) const
{
    // A sort compares each row with many others: its value is read once per sort.
    if (cachesRow(sourceLeft) && cachesRow(sourceRight)) {
        const int role = proxyModel.roleForName(m_roleName);
        if (role == -1)
            return 0;
        readValue(sourceLeft, role, proxyModel);
        readValue(sourceRight, role, proxyModel);
        // References are taken only after both reads, as a read may resize m_values and move its
        // elements.
        return compareValues(m_values[std::size_t(sourceLeft.row())],
                             m_values[std::size_t(sourceRight.row())]);
    }
    const QPair<QVariant, QVariant> values = sourceData(sourceLeft, sourceRight, proxyModel);
    return compareValues(values.first, values.second);
}

int RoleSorter::compareValues(const QVariant &left, const QVariant &right)
{
    // The common kinds of one type at once; everything else by Qt's variant ordering.
    if (left.userType() == right.userType()) {
        // The casts below rely on constData() pointing to a value of exactly the type userType()
        // names.
        switch (left.userType()) {
        case QMetaType::Int:
            return threeWay(*static_cast<const int *>(left.constData()),
                            *static_cast<const int *>(right.constData()));
        case QMetaType::Double:
            return threeWay(*static_cast<const double *>(left.constData()),
                            *static_cast<const double *>(right.constData()));
        case QMetaType::LongLong:
            return threeWay(*static_cast<const qlonglong *>(left.constData()),
                            *static_cast<const qlonglong *>(right.constData()));
        default:
            break;
        }
    }
    if (QAbstractItemModelPrivate::isVariantLessThan(left, right))
        return -1;
    if (QAbstractItemModelPrivate::isVariantLessThan(right, left))
        return 1;
    return 0;
}

} // namespace qqsfpm
