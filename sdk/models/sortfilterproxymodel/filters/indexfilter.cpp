/*
 * Compares a row's number in the source model with two optional bounds. Negative bounds are
 * resolved against the row count on each call, so they follow the model as it grows or shrinks.
 */
#include "indexfilter.h"

#include "sortfilterproxymodel/qqmlsortfilterproxymodel.h"

namespace qqsfpm {

void IndexFilter::setMinimumIndex(const QVariant &minimumIndex)
{
    // Validity is compared too, so an unset bound stays distinct from a set one whatever == says
    // of them.
    if (m_minimumIndex == minimumIndex && m_minimumIndex.isValid() == minimumIndex.isValid())
        return;
    m_minimumIndex = minimumIndex;
    Q_EMIT minimumIndexChanged();
    invalidate();
}

void IndexFilter::setMaximumIndex(const QVariant &maximumIndex)
{
    if (m_maximumIndex == maximumIndex && m_maximumIndex.isValid() == maximumIndex.isValid())
        return;
    m_maximumIndex = maximumIndex;
    Q_EMIT maximumIndexChanged();
    invalidate();
}

bool IndexFilter::filterRow(const QModelIndex &sourceIndex,
                            const QQmlSortFilterProxyModel &proxyModel) const
{
    const int rows = proxyModel.sourceModel()->rowCount();
    const int row = sourceIndex.row();

    bool ok = false;
    // ok is false for an unset bound or one that does not convert to a number, which leaves this
    // side open.
    int minimum = m_minimumIndex.toInt(&ok);
    if (ok) {
        // With 10 rows, -3 becomes 7 and rows 7 to 9 pass. A bound of -12 becomes -2, which
        // excludes no row here.
        if (minimum < 0)
            minimum += rows;
        if (row < minimum)
            return false;
    }

    int maximum = m_maximumIndex.toInt(&ok);
    if (!ok)
        return true;
    // With 10 rows, -1 becomes 9, the last row. Here -12 becomes -2, and no row passes.
    if (maximum < 0)
        maximum += rows;
    return row <= maximum;
}

} // namespace qqsfpm
