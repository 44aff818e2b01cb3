#ifndef QQSFPM_ROLESORTER_H
#define QQSFPM_ROLESORTER_H

#include "sorter.h"

#include <QtCore/qpair.h>
#include <QtCore/qvariant.h>

namespace qqsfpm {

// Orders rows by the value of one role, named by "roleName".
class RoleSorter : public Sorter
{
    Q_OBJECT
    Q_PROPERTY(QString roleName READ roleName WRITE setRoleName NOTIFY roleNameChanged)

public:
    using Sorter::Sorter;

    QString roleName() const { return m_roleName; }
    void setRoleName(const QString &roleName);

Q_SIGNALS:
    void roleNameChanged();

protected:
    // Both values, or two invalid ones when the proxy model has no role of that name.
    QPair<QVariant, QVariant> sourceData(const QModelIndex &sourceLeft,
                                         const QModelIndex &sourceRight,
                                         const QQmlSortFilterProxyModel &proxyModel) const;
    int compare(const QModelIndex &sourceLeft, const QModelIndex &sourceRight,
                const QQmlSortFilterProxyModel &proxyModel) const override;

private:
    QString m_roleName;
};

} // namespace qqsfpm

#endif // QQSFPM_ROLESORTER_H
