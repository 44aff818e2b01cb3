/*
 * Builds one text per row from several roles.
 */
#include "joinrole.h"

#include "sortfilterproxymodel/qqmlsortfilterproxymodel.h"

namespace qqsfpm {

void JoinRole::setRoleNames(const QStringList &roleNames)
{
    if (m_roleNames == roleNames)
        return;
    m_roleNames = roleNames;
    Q_EMIT roleNamesChanged();
    invalidate();
}

void JoinRole::setSeparator(const QString &separator)
{
    if (m_separator == separator)
        return;
    m_separator = separator;
    Q_EMIT separatorChanged();
    invalidate();
}

QVariant JoinRole::data(const QModelIndex &sourceIndex, const QQmlSortFilterProxyModel &proxyModel)
{
    QStringList texts;
    texts.reserve(m_roleNames.size());
    // A name that no role has reads the display role. An empty text still takes its place: "a", ""
    // and "c" joined by "-" give "a--c".
    for (const QString &roleName : qAsConst(m_roleNames))
        texts.append(proxyModel.sourceData(sourceIndex, roleName).toString());
    return texts.join(m_separator);
}

} // namespace qqsfpm
