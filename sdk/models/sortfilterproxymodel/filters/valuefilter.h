#ifndef QQSFPM_VALUEFILTER_H
#define QQSFPM_VALUEFILTER_H

#include "rolefilter.h"

#include <QtCore/qvariant.h>

namespace qqsfpm {

// Passes the rows whose role equals "value"; without a value every row passes.
class ValueFilter : public RoleFilter
{
    Q_OBJECT
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged)

public:
    using RoleFilter::RoleFilter;

    QVariant value() const { return m_value; }
    void setValue(const QVariant &value);

Q_SIGNALS:
    void valueChanged();

protected:
    bool filterRow(const QModelIndex &sourceIndex,
                   const QQmlSortFilterProxyModel &proxyModel) const override;

private:
    QVariant m_value;
};

} // namespace qqsfpm

#endif // QQSFPM_VALUEFILTER_H
