/*
 * Matches rows by equality and re-filters when the wanted value changes.
 */
#include "valuefilter.h"

namespace qqsfpm {

void ValueFilter::setValue(const QVariant &value)
{
    // Validity is compared too, since QVariant's == may convert types before comparing.
    if (m_value == value && m_value.isValid() == value.isValid())
        return;
    m_value = value;
    Q_EMIT valueChanged();
    invalidate();
}

bool ValueFilter::filterRow(const QModelIndex &sourceIndex,
                            const QQmlSortFilterProxyModel &proxyModel) const
{
    return !m_value.isValid() || sourceData(sourceIndex, proxyModel) == m_value;
}

} // namespace qqsfpm
