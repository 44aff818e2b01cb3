/*
 * Turns one source row into named values for a script, either as a map or as a list of context
 * properties. Every public method first lets updateRoles() refresh the cached role lists, which
 * are rebuilt only when the model, its role table version or the script version has changed. Row
 * values then come from the model's sourceData() for the roles the script may read, while
 * placeholders cover all roles and read no row.
 */
#include "rowvalues.h"

#include "qqmlsortfilterproxymodel.h"

namespace qqsfpm {

namespace {
const QString IndexName = QStringLiteral("index");
const QString ModelName = QStringLiteral("model");
} // namespace

void RowValues::updateRoles(const QQmlSortFilterProxyModel &proxyModel)
{
    if (&proxyModel == m_proxyModel && proxyModel.roleNamesVersion() == m_roleNamesVersion
        && m_scriptVersion == m_reader.scriptVersion() && !m_properties.isEmpty()) {
        return;
    }
    // Kept only to compare addresses; the model itself is always reached through the argument.
    m_proxyModel = &proxyModel;
    m_roleNamesVersion = proxyModel.roleNamesVersion();
    m_scriptVersion = m_reader.scriptVersion();
    const QHash<int, QByteArray> roleNames = proxyModel.roleNames();
    m_allRoles.clear();
    m_roles.clear();
    for (auto it = roleNames.cbegin(); it != roleNames.cend(); ++it) {
        const QPair<int, QString> role(it.key(), QString::fromLatin1(it.value()));
        m_allRoles.append(role);
        if (m_reader.mayRead(role.second))
            m_roles.append(role);
    }
    m_readsModel = m_reader.mayRead(ModelName);
    m_properties.clear();
    // properties() fills these slots by position, so the order must stay roles, "index", "model":
    // with two readable roles, "index" is slot 2 and "model" slot 3.
    for (const auto &role : qAsConst(m_roles))
        m_properties.append({role.second, QVariant()});
    m_properties.append({IndexName, QVariant()});
    m_properties.append({ModelName, QVariant()});
}

QVariantMap RowValues::placeholders(const QQmlSortFilterProxyModel &proxyModel)
{
    updateRoles(proxyModel);
    QVariantMap map;
    for (const auto &role : qAsConst(m_allRoles))
        map.insert(role.second, QVariant());
    // Inserted last, so it replaces the value of a role named "index".
    map.insert(IndexName, -1);
    return map;
}

QVariantMap RowValues::values(const QModelIndex &sourceIndex,
                              const QQmlSortFilterProxyModel &proxyModel)
{
    updateRoles(proxyModel);
    QVariantMap map;
    for (const auto &role : qAsConst(m_roles))
        map.insert(role.second, proxyModel.sourceData(sourceIndex, role.first));
    map.insert(IndexName, sourceIndex.row());
    return map;
}

// The result refers to a member that the next call overwrites.
const ScriptEvaluator::Properties &RowValues::properties(const QModelIndex &sourceIndex,
                                                         const QQmlSortFilterProxyModel &proxyModel)
{
    updateRoles(proxyModel);
    QVariantMap map;
    int i = 0;
    for (const auto &role : qAsConst(m_roles)) {
        const QVariant value = proxyModel.sourceData(sourceIndex, role.first);
        m_properties[i++].value = value;
        if (m_readsModel)
            map.insert(role.second, value);
    }
    // After the roles, so that a role named "index" is shadowed.
    m_properties[i++].value = sourceIndex.row();
    // Otherwise the "model" slot keeps the invalid value from updateRoles().
    if (m_readsModel) {
        map.insert(IndexName, sourceIndex.row());
        m_properties[i].value = map;
    }
    return m_properties;
}

ScriptEvaluator::Properties
RowValues::placeholderProperties(const QQmlSortFilterProxyModel &proxyModel)
{
    const QVariantMap map = placeholders(proxyModel);
    ScriptEvaluator::Properties properties;
    // Uses all roles, so this list can be longer than that of properties().
    for (const auto &role : qAsConst(m_allRoles))
        properties.append({role.second, QVariant()});
    properties.append({IndexName, -1});
    properties.append({ModelName, map});
    return properties;
}

} // namespace qqsfpm
