/*
 * Turns the verdict of a list of filters into a role value. An appended filter's invalidated
 * signal is passed on as the role's own, so a changed filter has the values computed again.
 */
#include "filterrole.h"

#include "sortfilterproxymodel/filters/filter.h"

namespace qqsfpm {

void FilterRole::proxyModelCompleted(const QQmlSortFilterProxyModel &proxyModel)
{
    for (Filter *filter : filters())
        filter->proxyModelCompleted(proxyModel);
}

QVariant FilterRole::data(const QModelIndex &sourceIndex,
                          const QQmlSortFilterProxyModel &proxyModel)
{
    return allFiltersAcceptRow(sourceIndex, proxyModel);
}

QQmlListProperty<Filter> FilterRole::filtersListProperty()
{
    return FilterContainer::filtersListProperty(this);
}

void FilterRole::onFilterAppended(Filter *filter)
{
    connect(filter, &Filter::invalidated, this, &FilterRole::invalidate);
    // One more filter can refuse rows that were accepted so far.
    invalidate();
}

void FilterRole::onFilterRemoved(Filter *filter)
{
    disconnect(filter, &Filter::invalidated, this, &FilterRole::invalidate);
    invalidate();
}

void FilterRole::onFiltersCleared()
{
    invalidate();
}

} // namespace qqsfpm
