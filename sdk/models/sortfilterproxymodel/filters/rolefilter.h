#ifndef QQSFPM_ROLEFILTER_H
#define QQSFPM_ROLEFILTER_H

#include "filter.h"

namespace qqsfpm {

// A filter that reads one role of the row, named by "roleName".
class RoleFilter : public Filter
{
    Q_OBJECT
    Q_PROPERTY(QString roleName READ roleName WRITE setRoleName NOTIFY roleNameChanged)

public:
    using Filter::Filter;

    QString roleName() const { return m_roleName; }
    void setRoleName(const QString &roleName);

Q_SIGNALS:
    void roleNameChanged();

protected:
    QVariant sourceData(const QModelIndex &sourceIndex,
                        const QQmlSortFilterProxyModel &proxyModel) const;

private:
    QString m_roleName;
};

} // namespace qqsfpm

#endif // QQSFPM_ROLEFILTER_H
