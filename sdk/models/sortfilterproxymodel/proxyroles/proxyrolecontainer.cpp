/*
 * Keeps a list of proxy roles in step with the watch on their destruction. Each change updates the
 * list first and calls the hook last, so a hook that reads the list finds the new contents.
 */
#include "proxyrolecontainer.h"

#include "proxyrole.h"
#include "sortfilterproxymodel/containerlistproperty.h"

namespace qqsfpm {

ProxyRoleContainer::~ProxyRoleContainer() = default;

void ProxyRoleContainer::appendProxyRole(ProxyRole *proxyRole)
{
    // A role may be listed twice but is watched once.
    if (!m_proxyRoles.contains(proxyRole))
        m_watch.watch(proxyRole, [this, proxyRole] { forgetProxyRole(proxyRole); });
    m_proxyRoles.append(proxyRole);
    onProxyRoleAppended(proxyRole);
}

void ProxyRoleContainer::removeProxyRole(ProxyRole *proxyRole)
{
    m_proxyRoles.removeOne(proxyRole);
    // Another entry of the same role still needs the watch.
    if (!m_proxyRoles.contains(proxyRole))
        m_watch.unwatch(proxyRole);
    onProxyRoleRemoved(proxyRole);
}

void ProxyRoleContainer::clearProxyRoles()
{
    m_proxyRoles.clear();
    m_watch.unwatchAll();
    onProxyRolesCleared();
}

void ProxyRoleContainer::forgetProxyRole(ProxyRole *proxyRole)
{
    // Only the pointer is left of the element: the hook may compare or disconnect it, no more.
    m_proxyRoles.removeAll(proxyRole);
    onProxyRoleRemoved(proxyRole);
}

QQmlListProperty<ProxyRole> ProxyRoleContainer::proxyRolesListProperty(QObject *object)
{
    // Changes made through the QML list run the same methods and so reach the hooks.
    return ContainerListProperty<
            ProxyRoleContainer, ProxyRole, &ProxyRoleContainer::appendProxyRole,
            &ProxyRoleContainer::proxyRoles, &ProxyRoleContainer::clearProxyRoles>::create(object,
                                                                                           this);
}

} // namespace qqsfpm
