/*
 * Combines a filter with a container, so that a group can stand wherever a single filter can,
 * including inside another group. Subclasses supply filterRow() to say how the children's verdicts
 * combine.
 */
#ifndef QQSFPM_FILTERCONTAINERFILTER_H
#define QQSFPM_FILTERCONTAINERFILTER_H

#include "filter.h"
#include "filtercontainer.h"

#include <QtQml/qqmllist.h>

namespace qqsfpm {

// A filter made of child filters (the base of AnyOf and AllOf).
class FilterContainerFilter : public Filter, public FilterContainer
{
    Q_OBJECT
    Q_INTERFACES(qqsfpm::FilterContainer)
    Q_PROPERTY(QQmlListProperty<qqsfpm::Filter> filters READ filtersListProperty)
    Q_CLASSINFO("DefaultProperty", "filters")

public:
    using Filter::Filter;

    void proxyModelCompleted(const QQmlSortFilterProxyModel &proxyModel) override;
    // One enabled child that depends on row numbers makes the whole group depend on them; a nested
    // group answers the same way for its own children.
    bool readsRowIndex() const override { return anyFilterReadsRowIndex(); }

private:
    // Hides the base function of the same name, because a property's READ function takes no
    // arguments while the base one needs the object.
    QQmlListProperty<Filter> filtersListProperty();
    void onFilterAppended(Filter *filter) override;
    void onFilterRemoved(Filter *filter) override;
    void onFiltersCleared() override;
};

} // namespace qqsfpm

#endif // QQSFPM_FILTERCONTAINERFILTER_H
