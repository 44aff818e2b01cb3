/*
 * Keeps a computed role from evaluating itself endlessly: a lock is held while data() runs.
 */
#include "proxyrole.h"

namespace qqsfpm {

ProxyRole::ProxyRole(QObject *parent)
    : QObject(parent)
{
}

ProxyRole::~ProxyRole() = default;

void ProxyRole::proxyModelCompleted(const QQmlSortFilterProxyModel &proxyModel)
{
    Q_UNUSED(proxyModel)
}

QVariant ProxyRole::roleData(const QModelIndex &sourceIndex,
                             const QQmlSortFilterProxyModel &proxyModel, const QString &name)
{
    // The mutex is not recursive, so a nested call on the same thread fails here instead of
    // waiting forever.
    if (!m_evaluating.tryLock())
        return QVariant();
    const QVariant value = data(sourceIndex, proxyModel, name);
    m_evaluating.unlock();
    return value;
}

void ProxyRole::invalidate()
{
    Q_EMIT invalidated();
}

} // namespace qqsfpm
