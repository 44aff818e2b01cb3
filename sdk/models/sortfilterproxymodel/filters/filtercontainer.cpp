#include "filtercontainer.h"

#include "filter.h"
#include "sortfilterproxymodel/containerlistproperty.h"

#include <algorithm>

namespace qqsfpm {

FilterContainer::~FilterContainer() = default;

void FilterContainer::appendFilter(Filter *filter)
{
    m_filters.append(filter);
    onFilterAppended(filter);
}

void FilterContainer::removeFilter(Filter *filter)
{
    m_filters.removeOne(filter);
    onFilterRemoved(filter);
}

void FilterContainer::clearFilters()
{
    m_filters.clear();
    onFiltersCleared();
}

bool FilterContainer::allFiltersAcceptRow(const QModelIndex &sourceIndex,
                                          const QQmlSortFilterProxyModel &proxyModel) const
{
    return std::all_of(m_filters.cbegin(), m_filters.cend(), [&](Filter *filter) {
        return filter->filterAcceptsRow(sourceIndex, proxyModel);
    });
}

QQmlListProperty<Filter> FilterContainer::filtersListProperty(QObject *object)
{
    return ContainerListProperty<FilterContainer, Filter, &FilterContainer::appendFilter,
                                 &FilterContainer::filters,
                                 &FilterContainer::clearFilters>::create(object, this);
}

} // namespace qqsfpm
