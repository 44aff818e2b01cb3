/*
 * Leaves the verdict to the container's list check, so an empty list accepts a row.
 */
#include "alloffilter.h"

namespace qqsfpm {

bool AllOfFilter::filterRow(const QModelIndex &sourceIndex,
                            const QQmlSortFilterProxyModel &proxyModel) const
{
    return allFiltersAcceptRow(sourceIndex, proxyModel);
}

} // namespace qqsfpm
