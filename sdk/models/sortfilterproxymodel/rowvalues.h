#ifndef QQSFPM_ROWVALUES_H
#define QQSFPM_ROWVALUES_H

#include "scriptevaluator.h"

#include <QtCore/qhash.h>
#include <QtCore/qvariant.h>

namespace qqsfpm {

class QQmlSortFilterProxyModel;

// The values of one row as a script sees them: the roles of the proxy model by name (their
// bytes read as Latin-1) and "index", the source row. Only the roles whose names the script
// may read are read: a proxy role that the script does not read is not evaluated for it. The
// role list is cached per role table and script.
class RowValues
{
public:
    explicit RowValues(const ScriptEvaluator &reader)
        : m_reader(reader)
    {
    }

    // Every role name with an invalid value and "index" -1.
    QVariantMap placeholders(const QQmlSortFilterProxyModel &proxyModel);
    QVariantMap values(const QModelIndex &sourceIndex, const QQmlSortFilterProxyModel &proxyModel);
    // Each role and "index" as a context property, then "model", the map of them all.
    const ScriptEvaluator::Properties &properties(const QModelIndex &sourceIndex,
                                                  const QQmlSortFilterProxyModel &proxyModel);
    // Every role with an invalid value, "index" -1 and "model", the map of placeholders().
    ScriptEvaluator::Properties placeholderProperties(const QQmlSortFilterProxyModel &proxyModel);

private:
    void updateRoles(const QQmlSortFilterProxyModel &proxyModel);

    const ScriptEvaluator &m_reader;
    int m_scriptVersion = -1;
    const QQmlSortFilterProxyModel *m_proxyModel = nullptr;
    int m_roleNamesVersion = -1;
    QVector<QPair<int, QString>> m_allRoles;
    QVector<QPair<int, QString>> m_roles; // the ones the script may read
    bool m_readsModel = true;
    ScriptEvaluator::Properties m_properties;
};

} // namespace qqsfpm

#endif // QQSFPM_ROWVALUES_H
