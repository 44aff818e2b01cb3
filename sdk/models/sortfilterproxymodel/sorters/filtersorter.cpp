/*
 * Sorts by filter verdict: a row that passes the filters goes ahead of one that does not, and a
 * change in the filters or their list invalidates the order.
 */
#include "filtersorter.h"

#include "sortfilterproxymodel/filters/filter.h"

namespace qqsfpm {

void FilterSorter::proxyModelCompleted(const QQmlSortFilterProxyModel &proxyModel)
{
    for (Filter *filter : filters())
        filter->proxyModelCompleted(proxyModel);
}

int FilterSorter::compare(const QModelIndex &sourceLeft, const QModelIndex &sourceRight,
                          const QQmlSortFilterProxyModel &proxyModel) const
{
    const bool leftAccepted = allFiltersAcceptRow(sourceLeft, proxyModel);
    const bool rightAccepted = allFiltersAcceptRow(sourceRight, proxyModel);
    // Two accepted or two rejected rows are equal here; only differing verdicts order them.
    if (leftAccepted == rightAccepted)
        return 0;
    return leftAccepted ? -1 : 1;
}

QQmlListProperty<Filter> FilterSorter::filtersListProperty()
{
    // The qualified call is needed, as the method of this class hides the one taking an argument.
    return FilterContainer::filtersListProperty(this);
}

void FilterSorter::onFilterAppended(Filter *filter)
{
    connect(filter, &Filter::invalidated, this, &FilterSorter::invalidate);
    invalidate();
}

void FilterSorter::onFilterRemoved(Filter *filter)
{
    disconnect(filter, &Filter::invalidated, this, &FilterSorter::invalidate);
    invalidate();
}

void FilterSorter::onFiltersCleared()
{
    invalidate();
}

} // namespace qqsfpm
