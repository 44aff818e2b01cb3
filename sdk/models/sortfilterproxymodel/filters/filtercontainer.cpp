#include "filtercontainer.h"

#include "filter.h"
#include "sortfilterproxymodel/containerlistproperty.h"

#include <algorithm>

namespace qqsfpm {

FilterContainer::~FilterContainer() = default;

void FilterContainer::appendFilter(Filter *filter)
{
    if (!m_filters.contains(filter))
        m_watch.watch(filter, [this, filter] { forgetFilter(filter); });
    m_filters.append(filter);
    onFilterAppended(filter);
}

void FilterContainer::removeFilter(Filter *filter)
{
    m_filters.removeOne(filter);
    if (!m_filters.contains(filter))
        m_watch.unwatch(filter);
    onFilterRemoved(filter);
}

void FilterContainer::clearFilters()
{
    m_filters.clear();
    m_watch.unwatchAll();
    onFiltersCleared();
}

void FilterContainer::forgetFilter(Filter *filter)
{
    // Only the pointer is left of the element: the hook may compare or disconnect it, no more.
    m_filters.removeAll(filter);
    onFilterRemoved(filter);
}

bool FilterContainer::allFiltersAcceptRow(const QModelIndex &sourceIndex,
                                          const QQmlSortFilterProxyModel &proxyModel) const
{
    return std::all_of(m_filters.cbegin(), m_filters.cend(), [&](Filter *filter) {
        return filter->filterAcceptsRow(sourceIndex, proxyModel);
    });
}

bool FilterContainer::anyFilterReadsRowIndex() const
{
    return std::any_of(m_filters.cbegin(), m_filters.cend(),
                       [](Filter *filter) { return filter->enabled() && filter->readsRowIndex(); });
}

QQmlListProperty<Filter> FilterContainer::filtersListProperty(QObject *object)
{
    return ContainerListProperty<FilterContainer, Filter, &FilterContainer::appendFilter,
                                 &FilterContainer::filters,
                                 &FilterContainer::clearFilters>::create(object, this);
}

} // namespace qqsfpm
