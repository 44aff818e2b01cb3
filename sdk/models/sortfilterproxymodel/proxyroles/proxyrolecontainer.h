#ifndef QQSFPM_PROXYROLECONTAINER_H
#define QQSFPM_PROXYROLECONTAINER_H

#include "sortfilterproxymodel/containerlistproperty.h"

#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtQml/qqmllist.h>

namespace qqsfpm {

class ProxyRole;

// An ordered list of proxy roles that the container does not own (the QML engine does); the hooks
// tell the implementing class about every change.
class ProxyRoleContainer
{
public:
    ProxyRoleContainer() = default;
    virtual ~ProxyRoleContainer();

    QList<ProxyRole *> proxyRoles() const { return m_proxyRoles; }
    void appendProxyRole(ProxyRole *proxyRole);
    void removeProxyRole(ProxyRole *proxyRole);
    void clearProxyRoles();

protected:
    QQmlListProperty<ProxyRole> proxyRolesListProperty(QObject *object);

private:
    virtual void onProxyRoleAppended(ProxyRole *proxyRole) = 0;
    virtual void onProxyRoleRemoved(ProxyRole *proxyRole) = 0;
    virtual void onProxyRolesCleared() = 0;

    // A destroyed element leaves the list as if removed.
    void forgetProxyRole(ProxyRole *proxyRole);

    QList<ProxyRole *> m_proxyRoles;
    ElementWatch m_watch;
};

} // namespace qqsfpm

#define ProxyRoleContainer_iid "tellurin.SortFilterProxyModel.ProxyRoleContainer"
Q_DECLARE_INTERFACE(qqsfpm::ProxyRoleContainer, ProxyRoleContainer_iid)

#endif // QQSFPM_PROXYROLECONTAINER_H
