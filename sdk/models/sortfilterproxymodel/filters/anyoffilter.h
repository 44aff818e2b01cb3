#ifndef QQSFPM_ANYOFFILTER_H
#define QQSFPM_ANYOFFILTER_H

#include "filtercontainerfilter.h"

namespace qqsfpm {

// Passes the rows that some enabled child filter accepts.
class AnyOfFilter : public FilterContainerFilter
{
    Q_OBJECT

public:
    using FilterContainerFilter::FilterContainerFilter;

protected:
    bool filterRow(const QModelIndex &sourceIndex,
                   const QQmlSortFilterProxyModel &proxyModel) const override;
};

} // namespace qqsfpm

#endif // QQSFPM_ANYOFFILTER_H
