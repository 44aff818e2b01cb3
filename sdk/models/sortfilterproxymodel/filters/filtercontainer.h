#ifndef QQSFPM_FILTERCONTAINER_H
#define QQSFPM_FILTERCONTAINER_H

#include "sortfilterproxymodel/containerlistproperty.h"

#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtQml/qqmllist.h>

namespace qqsfpm {

class Filter;
class QQmlSortFilterProxyModel;

// An ordered list of filters that the container does not own (the QML engine does); the hooks
// tell the implementing class about every change.
class FilterContainer
{
public:
    FilterContainer() = default;
    virtual ~FilterContainer();

    QList<Filter *> filters() const { return m_filters; }
    void appendFilter(Filter *filter);
    void removeFilter(Filter *filter);
    void clearFilters();

    // Whether every filter accepts the row (a disabled filter accepts), in list order.
    bool allFiltersAcceptRow(const QModelIndex &sourceIndex,
                             const QQmlSortFilterProxyModel &proxyModel) const;
    // Whether an enabled filter reads the row's number (Filter::readsRowIndex()).
    bool anyFilterReadsRowIndex() const;

protected:
    QQmlListProperty<Filter> filtersListProperty(QObject *object);

private:
    virtual void onFilterAppended(Filter *filter) = 0;
    virtual void onFilterRemoved(Filter *filter) = 0;
    virtual void onFiltersCleared() = 0;

    // A destroyed element leaves the list as if removed.
    void forgetFilter(Filter *filter);

    QList<Filter *> m_filters;
    ElementWatch m_watch;
};

} // namespace qqsfpm

#define FilterContainer_iid "tellurin.SortFilterProxyModel.FilterContainer"
Q_DECLARE_INTERFACE(qqsfpm::FilterContainer, FilterContainer_iid)

#endif // QQSFPM_FILTERCONTAINER_H
