/*
 * Links child filters with the filter that holds them: the completed proxy model is passed down to
 * the children, and their invalidations travel up.
 */
#include "filtercontainerfilter.h"

namespace qqsfpm {

void FilterContainerFilter::proxyModelCompleted(const QQmlSortFilterProxyModel &proxyModel)
{
    for (Filter *filter : filters())
        filter->proxyModelCompleted(proxyModel);
}

QQmlListProperty<Filter> FilterContainerFilter::filtersListProperty()
{
    return FilterContainer::filtersListProperty(this);
}

void FilterContainerFilter::onFilterAppended(Filter *filter)
{
    // Goes through this filter's own invalidate(), so a child's change is not passed on while the
    // parent is disabled. With nested containers the signal climbs level by level.
    connect(filter, &Filter::invalidated, this, &FilterContainerFilter::invalidate);
    invalidate();
}

void FilterContainerFilter::onFilterRemoved(Filter *filter)
{
    disconnect(filter, &Filter::invalidated, this, &FilterContainerFilter::invalidate);
    invalidate();
}

void FilterContainerFilter::onFiltersCleared()
{
    invalidate();
}

} // namespace qqsfpm
