/*
 * Declares a filter that keeps rows by the value of one role, between two bounds that are set
 * independently. Each bound pairs a value with a flag saying whether the bound itself belongs to
 * the range. The role comes from the role filter base, and inversion from the filter base, which
 * turns the range into "outside the range".
 */
#ifndef QQSFPM_RANGEFILTER_H
#define QQSFPM_RANGEFILTER_H

#include "rolefilter.h"

#include <QtCore/qvariant.h>

namespace qqsfpm {

// Passes the rows whose role lies within a range; an invalid bound is no bound.
class RangeFilter : public RoleFilter
{
    Q_OBJECT
    Q_PROPERTY(QVariant minimumValue READ minimumValue WRITE setMinimumValue NOTIFY
                       minimumValueChanged)
    Q_PROPERTY(bool minimumInclusive READ minimumInclusive WRITE setMinimumInclusive NOTIFY
                       minimumInclusiveChanged)
    Q_PROPERTY(QVariant maximumValue READ maximumValue WRITE setMaximumValue NOTIFY
                       maximumValueChanged)
    Q_PROPERTY(bool maximumInclusive READ maximumInclusive WRITE setMaximumInclusive NOTIFY
                       maximumInclusiveChanged)

public:
    using RoleFilter::RoleFilter;

    QVariant minimumValue() const { return m_minimumValue; }
    void setMinimumValue(const QVariant &minimumValue);
    bool minimumInclusive() const { return m_minimumInclusive; }
    // The flag has no effect on rows while the minimum is unset, but a change is still notified
    // and invalidates the filter.
    void setMinimumInclusive(bool minimumInclusive);

    QVariant maximumValue() const { return m_maximumValue; }
    void setMaximumValue(const QVariant &maximumValue);
    bool maximumInclusive() const { return m_maximumInclusive; }
    void setMaximumInclusive(bool maximumInclusive);

Q_SIGNALS:
    void minimumValueChanged();
    void minimumInclusiveChanged();
    void maximumValueChanged();
    void maximumInclusiveChanged();

protected:
    bool filterRow(const QModelIndex &sourceIndex,
                   const QQmlSortFilterProxyModel &proxyModel) const override;

private:
    // Invalid at the start, so this side is open until a value is set.
    QVariant m_minimumValue;
    // Both ends belong to the range by default: from 1 to 3, the values 1, 2 and 3 pass.
    bool m_minimumInclusive = true;
    QVariant m_maximumValue;
    bool m_maximumInclusive = true;
};

} // namespace qqsfpm

#endif // QQSFPM_RANGEFILTER_H
