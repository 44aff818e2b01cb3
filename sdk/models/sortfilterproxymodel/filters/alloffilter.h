#ifndef QQSFPM_ALLOFFILTER_H
#define QQSFPM_ALLOFFILTER_H

#include "filtercontainerfilter.h"

namespace qqsfpm {

// Passes the rows that every child filter accepts (a disabled child accepts).
class AllOfFilter : public FilterContainerFilter
{
    Q_OBJECT

public:
    using FilterContainerFilter::FilterContainerFilter;

protected:
    bool filterRow(const QModelIndex &sourceIndex,
                   const QQmlSortFilterProxyModel &proxyModel) const override;
};

} // namespace qqsfpm

#endif // QQSFPM_ALLOFFILTER_H
