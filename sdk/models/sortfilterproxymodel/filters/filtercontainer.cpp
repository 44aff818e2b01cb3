#include "filtercontainer.h"

#include "filter.h"
#include "sortfilterproxymodel/containerlistproperty.h"

#include <QtQml/qqmlinfo.h>

#include <algorithm>

namespace qqsfpm {

namespace {

// True when the container is the filter itself or lies inside it. Appends that would close a
// cycle are refused, so the filter trees walked here have none.
bool filterHoldsContainer(Filter *filter, const FilterContainer *container)
{
    auto *nested = qobject_cast<FilterContainer *>(filter);
    if (!nested)
        return false;
    if (nested == container)
        return true;
    const QList<Filter *> children = nested->filters();
    return std::any_of(children.cbegin(), children.cend(), [container](Filter *child) {
        return filterHoldsContainer(child, container);
    });
}

} // namespace

FilterContainer::~FilterContainer() = default;

void FilterContainer::appendFilter(Filter *filter)
{
    if (filterHoldsContainer(filter, this)) {
        qmlWarning(filter) << "A filter cannot contain itself; it is not added";
        return;
    }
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
