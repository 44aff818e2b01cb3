/*
 * Turns a list of filters, which QML can fill with child objects through the default property,
 * into an ordering of rows in two groups.
 */
#ifndef QQSFPM_FILTERSORTER_H
#define QQSFPM_FILTERSORTER_H

#include "sorter.h"
#include "sortfilterproxymodel/filters/filtercontainer.h"

#include <QtQml/qqmllist.h>

namespace qqsfpm {

// Orders the rows that all of its filters accept before the others.
class FilterSorter : public Sorter, public FilterContainer
{
    Q_OBJECT
    Q_INTERFACES(qqsfpm::FilterContainer)
    Q_PROPERTY(QQmlListProperty<qqsfpm::Filter> filters READ filtersListProperty)
    Q_CLASSINFO("DefaultProperty", "filters")

public:
    using Sorter::Sorter;

    void proxyModelCompleted(const QQmlSortFilterProxyModel &proxyModel) override;

protected:
    int compare(const QModelIndex &sourceLeft, const QModelIndex &sourceRight,
                const QQmlSortFilterProxyModel &proxyModel) const override;

private:
    QQmlListProperty<Filter> filtersListProperty();
    // These hooks each invalidate the sorter, since a changed list can move rows between the two
    // groups. Appending also connects the filter's own invalidation, and removal disconnects it.
    void onFilterAppended(Filter *filter) override;
    void onFilterRemoved(Filter *filter) override;
    void onFiltersCleared() override;
};

} // namespace qqsfpm

#endif // QQSFPM_FILTERSORTER_H
