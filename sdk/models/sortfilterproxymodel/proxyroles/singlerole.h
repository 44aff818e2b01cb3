/*
 * Narrows the interface for many roles to one: the data() that takes a name is final and drops it,
 * so subclasses implement the shorter one.
 */
#ifndef QQSFPM_SINGLEROLE_H
#define QQSFPM_SINGLEROLE_H

#include "proxyrole.h"

namespace qqsfpm {

// A proxy role that adds exactly one role, named by "name".
class SingleRole : public ProxyRole
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)

public:
    using ProxyRole::ProxyRole;

    QString name() const { return m_name; }
    void setName(const QString &name);

    QStringList names() override;

Q_SIGNALS:
    void nameChanged();

protected:
    virtual QVariant data(const QModelIndex &sourceIndex,
                          const QQmlSortFilterProxyModel &proxyModel)
            = 0;

private:
    QVariant data(const QModelIndex &sourceIndex, const QQmlSortFilterProxyModel &proxyModel,
                  const QString &name) final;

    // Listed by names() even while empty, so an unnamed role still gets an id.
    QString m_name;
};

} // namespace qqsfpm

#endif // QQSFPM_SINGLEROLE_H
