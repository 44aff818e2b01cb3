#include "singlerole.h"

namespace qqsfpm {

void SingleRole::setName(const QString &name)
{
    if (m_name == name)
        return;
    // The proxy model resets around the two signals and rebuilds its role table.
    Q_EMIT namesAboutToBeChanged();
    m_name = name;
    Q_EMIT nameChanged();
    Q_EMIT namesChanged();
}

QStringList SingleRole::names()
{
    return QStringList {m_name};
}

QVariant SingleRole::data(const QModelIndex &sourceIndex,
                          const QQmlSortFilterProxyModel &proxyModel, const QString &name)
{
    Q_UNUSED(name)
    return data(sourceIndex, proxyModel);
}

} // namespace qqsfpm
