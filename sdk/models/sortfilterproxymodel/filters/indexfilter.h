/*
 * Declares a filter on the position of a row in the source model, not on its data. Both bounds are
 * inclusive, and either may be left unset.
 */
#ifndef QQSFPM_INDEXFILTER_H
#define QQSFPM_INDEXFILTER_H

#include "filter.h"

#include <QtCore/qvariant.h>

namespace qqsfpm {

// Passes the rows whose source row lies between two indexes; negative ones count from the end.
class IndexFilter : public Filter
{
    Q_OBJECT
    Q_PROPERTY(QVariant minimumIndex READ minimumIndex WRITE setMinimumIndex NOTIFY
                       minimumIndexChanged)
    Q_PROPERTY(QVariant maximumIndex READ maximumIndex WRITE setMaximumIndex NOTIFY
                       maximumIndexChanged)

public:
    using Filter::Filter;

    QVariant minimumIndex() const { return m_minimumIndex; }
    void setMinimumIndex(const QVariant &minimumIndex);

    QVariant maximumIndex() const { return m_maximumIndex; }
    void setMaximumIndex(const QVariant &maximumIndex);

    // Holds even with fixed bounds: inserting a row at the top turns row 4 into row 5, which may
    // cross a bound. Negative bounds also shift with the row count.
    bool readsRowIndex() const override { return true; }

Q_SIGNALS:
    void minimumIndexChanged();
    void maximumIndexChanged();

protected:
    bool filterRow(const QModelIndex &sourceIndex,
                   const QQmlSortFilterProxyModel &proxyModel) const override;

private:
    // Variants rather than ints, so that "no bound" can be told from 0; both start out invalid,
    // which lets every row pass.
    QVariant m_minimumIndex;
    QVariant m_maximumIndex;
};

} // namespace qqsfpm

#endif // QQSFPM_INDEXFILTER_H
