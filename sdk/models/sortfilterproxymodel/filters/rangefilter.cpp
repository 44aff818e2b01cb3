/*
 * Tests a role's value against an optional lower and upper bound. Both tests are built on one
 * less-than comparison, with the operands swapped or the result negated to include or exclude the
 * bound itself. The setters ignore an unchanged value, otherwise they notify and invalidate.
 */
#include "rangefilter.h"

#include <QtCore/private/qabstractitemmodel_p.h>

namespace qqsfpm {

namespace {
bool variantLessThan(const QVariant &left, const QVariant &right)
{
    // Qt's internal comparison picks how to compare from the type of the left value, so the order
    // of operands can matter when the types differ.
    return QAbstractItemModelPrivate::isVariantLessThan(left, right);
}

bool sameVariant(const QVariant &a, const QVariant &b)
{
    // The validity check keeps an unset bound distinct from a set one; without it, setting or
    // clearing a bound could go unnoticed.
    return a == b && a.isValid() == b.isValid();
}
} // namespace

void RangeFilter::setMinimumValue(const QVariant &minimumValue)
{
    if (sameVariant(m_minimumValue, minimumValue))
        return;
    m_minimumValue = minimumValue;
    Q_EMIT minimumValueChanged();
    invalidate();
}

void RangeFilter::setMinimumInclusive(bool minimumInclusive)
{
    if (m_minimumInclusive == minimumInclusive)
        return;
    m_minimumInclusive = minimumInclusive;
    Q_EMIT minimumInclusiveChanged();
    invalidate();
}

void RangeFilter::setMaximumValue(const QVariant &maximumValue)
{
    if (sameVariant(m_maximumValue, maximumValue))
        return;
    m_maximumValue = maximumValue;
    Q_EMIT maximumValueChanged();
    invalidate();
}

void RangeFilter::setMaximumInclusive(bool maximumInclusive)
{
    if (m_maximumInclusive == maximumInclusive)
        return;
    m_maximumInclusive = maximumInclusive;
    Q_EMIT maximumInclusiveChanged();
    invalidate();
}

bool RangeFilter::filterRow(const QModelIndex &sourceIndex,
                            const QQmlSortFilterProxyModel &proxyModel) const
{
    const QVariant value = sourceData(sourceIndex, proxyModel);
    if (m_minimumValue.isValid()) {
        // With a minimum of 5 and a value of 5, the inclusive test 5 < 5 is false and the row
        // stays; the exclusive test negates 5 < 5 and rejects it.
        const bool fails = m_minimumInclusive ? variantLessThan(value, m_minimumValue)
                                              : !variantLessThan(m_minimumValue, value);
        if (fails)
            return false;
    }
    if (m_maximumValue.isValid()) {
        // Mirrors the minimum: with a maximum of 10, the value 10 stays when inclusive and is
        // rejected when exclusive. If the minimum lies above the maximum, ordinary numbers fail
        // one of the two tests.
        const bool fails = m_maximumInclusive ? variantLessThan(m_maximumValue, value)
                                              : !variantLessThan(value, m_maximumValue);
        if (fails)
            return false;
    }
    return true;
}

} // namespace qqsfpm
