/*
 * Keeps the role name for filters that judge a single role, and fetches that role's value through
 * the proxy model. A new name invalidates the filter.
 */
#include "rolefilter.h"

#include "sortfilterproxymodel/qqmlsortfilterproxymodel.h"

namespace qqsfpm {

void RoleFilter::setRoleName(const QString &roleName)
{
    if (m_roleName == roleName)
        return;
    m_roleName = roleName;
    Q_EMIT roleNameChanged();
    invalidate();
}

QVariant RoleFilter::sourceData(const QModelIndex &sourceIndex,
                                const QQmlSortFilterProxyModel &proxyModel) const
{
    return proxyModel.sourceData(sourceIndex, m_roleName);
}

} // namespace qqsfpm
