#include "proxyrolecontainer.h"

#include "sortfilterproxymodel/containerlistproperty.h"

namespace qqsfpm {

ProxyRoleContainer::~ProxyRoleContainer() = default;

void ProxyRoleContainer::appendProxyRole(ProxyRole *proxyRole)
{
    m_proxyRoles.append(proxyRole);
    onProxyRoleAppended(proxyRole);
}

void ProxyRoleContainer::removeProxyRole(ProxyRole *proxyRole)
{
    m_proxyRoles.removeOne(proxyRole);
    onProxyRoleRemoved(proxyRole);
}

void ProxyRoleContainer::clearProxyRoles()
{
    m_proxyRoles.clear();
    onProxyRolesCleared();
}

QQmlListProperty<ProxyRole> ProxyRoleContainer::proxyRolesListProperty(QObject *object)
{
    return ContainerListProperty<
            ProxyRoleContainer, ProxyRole, &ProxyRoleContainer::appendProxyRole,
            &ProxyRoleContainer::proxyRoles, &ProxyRoleContainer::clearProxyRoles>::create(object,
                                                                                           this);
}

} // namespace qqsfpm
