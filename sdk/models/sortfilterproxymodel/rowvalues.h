#ifndef QQSFPM_ROWVALUES_H
#define QQSFPM_ROWVALUES_H

#include "scriptevaluator.h"

#include <QtCore/qhash.h>
#include <QtCore/qvariant.h>

namespace qqsfpm {

class QQmlSortFilterProxyModel;

// The values of one row as scripts see them: every role of the proxy model by name (its bytes
// read as Latin-1) and "index", the source row; the role list is cached per role table.
class RowValues
{
public:
    // Every role name with an invalid value and "index" -1.
    QVariantMap placeholders(const QQmlSortFilterProxyModel &proxyModel);
    QVariantMap values(const QModelIndex &sourceIndex, const QQmlSortFilterProxyModel &proxyModel);
    // Each role and "index" as a context property, then "model", the map of them all.
    const ScriptEvaluator::Properties &properties(const QModelIndex &sourceIndex,
                                                  const QQmlSortFilterProxyModel &proxyModel);
    // The same shape with the values of placeholders().
    ScriptEvaluator::Properties placeholderProperties(const QQmlSortFilterProxyModel &proxyModel);

private:
    void updateRoles(const QQmlSortFilterProxyModel &proxyModel);

    QHash<int, QByteArray> m_roleNames;
    QVector<QPair<int, QString>> m_roles;
    ScriptEvaluator::Properties m_properties;
};

} // namespace qqsfpm

#endif // QQSFPM_ROWVALUES_H
