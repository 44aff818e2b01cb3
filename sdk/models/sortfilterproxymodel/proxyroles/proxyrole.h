#ifndef QQSFPM_PROXYROLE_H
#define QQSFPM_PROXYROLE_H

#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qmutex.h>
#include <QtCore/qobject.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qvariant.h>

namespace qqsfpm {

class QQmlSortFilterProxyModel;

// Base of every proxy role: one or more computed roles beside the source roles.
class ProxyRole : public QObject
{
    Q_OBJECT

public:
    explicit ProxyRole(QObject *parent = nullptr);
    ~ProxyRole() override;

    virtual void proxyModelCompleted(const QQmlSortFilterProxyModel &proxyModel);
    virtual QStringList names() = 0;

    // The role's value, or an invalid variant when the role's own evaluation asks for it again.
    QVariant roleData(const QModelIndex &sourceIndex, const QQmlSortFilterProxyModel &proxyModel,
                      const QString &name);

Q_SIGNALS:
    void invalidated();
    void namesAboutToBeChanged();
    void namesChanged();

protected:
    virtual QVariant data(const QModelIndex &sourceIndex,
                          const QQmlSortFilterProxyModel &proxyModel, const QString &name)
            = 0;
    void invalidate();

private:
    QMutex m_evaluating;
};

} // namespace qqsfpm

#endif // QQSFPM_PROXYROLE_H
