#include "rolesorter.h"

#include "sortfilterproxymodel/qqmlsortfilterproxymodel.h"

#include <QtCore/private/qabstractitemmodel_p.h>

namespace qqsfpm {

void RoleSorter::setRoleName(const QString &roleName)
{
    if (m_roleName == roleName)
        return;
    m_roleName = roleName;
    Q_EMIT roleNameChanged();
    invalidate();
}

QPair<QVariant, QVariant> RoleSorter::sourceData(const QModelIndex &sourceLeft,
                                                 const QModelIndex &sourceRight,
                                                 const QQmlSortFilterProxyModel &proxyModel) const
{
    const int role = proxyModel.roleForName(m_roleName);
    if (role == -1)
        return {};
    return qMakePair(proxyModel.sourceData(sourceLeft, role),
                     proxyModel.sourceData(sourceRight, role));
}

int RoleSorter::compare(const QModelIndex &sourceLeft, const QModelIndex &sourceRight,
                        const QQmlSortFilterProxyModel &proxyModel) const
{
    const QPair<QVariant, QVariant> values = sourceData(sourceLeft, sourceRight, proxyModel);
    if (QAbstractItemModelPrivate::isVariantLessThan(values.first, values.second))
        return -1;
    if (QAbstractItemModelPrivate::isVariantLessThan(values.second, values.first))
        return 1;
    return 0;
}

} // namespace qqsfpm
