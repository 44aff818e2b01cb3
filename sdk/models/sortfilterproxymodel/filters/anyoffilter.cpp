/*
 * Accepts a row at the first enabled child that does, so an empty or fully disabled list rejects
 * it.
 */
#include "anyoffilter.h"

namespace qqsfpm {

bool AnyOfFilter::filterRow(const QModelIndex &sourceIndex,
                            const QQmlSortFilterProxyModel &proxyModel) const
{
    const QList<Filter *> children = filters();
    return std::any_of(children.cbegin(), children.cend(), [&](Filter *filter) {
        // filterAcceptsRow() is true for a disabled child, so without the enabled() test a
        // disabled child would let every row through.
        return filter->enabled() && filter->filterAcceptsRow(sourceIndex, proxyModel);
    });
}

} // namespace qqsfpm
