/*
 * Holds the settings common to sorters and turns a change of one into invalidated(). A comparison
 * enters at compareRows(), which applies the sort order to the result of the virtual compare();
 * that one by default derives its result from lessThan(). A subclass therefore overrides either
 * compare() or lessThan().
 */
#include "sorter.h"

namespace qqsfpm {

Sorter::Sorter(QObject *parent)
    : QObject(parent)
{
}

Sorter::~Sorter() = default;

void Sorter::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    Q_EMIT enabledChanged();
    // Emitted directly, not through invalidate(): after switching off, m_enabled is already false
    // and invalidate() would stay silent.
    Q_EMIT invalidated();
}

void Sorter::setAscendingOrder(bool ascendingOrder)
{
    setSortOrder(ascendingOrder ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void Sorter::setSortOrder(Qt::SortOrder sortOrder)
{
    if (m_sortOrder == sortOrder)
        return;
    m_sortOrder = sortOrder;
    Q_EMIT sortOrderChanged();
    invalidate();
}

void Sorter::setPriority(int priority)
{
    if (m_priority == priority)
        return;
    m_priority = priority;
    Q_EMIT priorityChanged();
    invalidate();
}

void Sorter::proxyModelCompleted(const QQmlSortFilterProxyModel &proxyModel)
{
    Q_UNUSED(proxyModel)
}

void Sorter::sortStarted(const QQmlSortFilterProxyModel &proxyModel)
{
    Q_UNUSED(proxyModel)
}

void Sorter::sortFinished(const QQmlSortFilterProxyModel &proxyModel)
{
    Q_UNUSED(proxyModel)
}

int Sorter::compareRows(const QModelIndex &sourceLeft, const QModelIndex &sourceRight,
                        const QQmlSortFilterProxyModel &proxyModel) const
{
    const int comparison = compare(sourceLeft, sourceRight, proxyModel);
    // Negation swaps -1 and 1 and leaves 0, so ties stay ties in either order.
    return m_sortOrder == Qt::AscendingOrder ? comparison : -comparison;
}

int Sorter::compare(const QModelIndex &sourceLeft, const QModelIndex &sourceRight,
                    const QQmlSortFilterProxyModel &proxyModel) const
{
    // Asks both ways round: if neither row is less they tie, as with the default lessThan().
    if (lessThan(sourceLeft, sourceRight, proxyModel))
        return -1;
    if (lessThan(sourceRight, sourceLeft, proxyModel))
        return 1;
    return 0;
}

bool Sorter::lessThan(const QModelIndex &sourceLeft, const QModelIndex &sourceRight,
                      const QQmlSortFilterProxyModel &proxyModel) const
{
    Q_UNUSED(sourceLeft)
    Q_UNUSED(sourceRight)
    Q_UNUSED(proxyModel)
    return false;
}

void Sorter::invalidate()
{
    // A disabled sorter stays silent; setEnabled() signals when it is switched on again.
    if (m_enabled)
        Q_EMIT invalidated();
}

} // namespace qqsfpm
