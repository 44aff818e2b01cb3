#ifndef QQSFPM_FILTERROLE_H
#define QQSFPM_FILTERROLE_H

#include "singlerole.h"
#include "sortfilterproxymodel/filters/filtercontainer.h"

#include <QtQml/qqmllist.h>

namespace qqsfpm {

// True for the rows that all of its filters accept.
class FilterRole : public SingleRole, public FilterContainer
{
    Q_OBJECT
    Q_INTERFACES(qqsfpm::FilterContainer)
    Q_PROPERTY(QQmlListProperty<qqsfpm::Filter> filters READ filtersListProperty)
    Q_CLASSINFO("DefaultProperty", "filters")

public:
    using SingleRole::SingleRole;

    // Passed on to the filters, so that script filters follow what their scripts read.
    void proxyModelCompleted(const QQmlSortFilterProxyModel &proxyModel) override;

private:
    QVariant data(const QModelIndex &sourceIndex,
                  const QQmlSortFilterProxyModel &proxyModel) override;
    QQmlListProperty<Filter> filtersListProperty();
    void onFilterAppended(Filter *filter) override;
    void onFilterRemoved(Filter *filter) override;
    void onFiltersCleared() override;
};

} // namespace qqsfpm

#endif // QQSFPM_FILTERROLE_H
