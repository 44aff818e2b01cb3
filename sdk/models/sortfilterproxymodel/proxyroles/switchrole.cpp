/*
 * Picks a value for each row as a switch statement does, with filters as the cases. The order of
 * the list decides: the first enabled filter that accepts the row and has a valid value wins. That
 * value sits in an object attached to the filter, so the role listens to both the filter and the
 * attached object.
 */
#include "switchrole.h"

#include "sortfilterproxymodel/filters/filter.h"
#include "sortfilterproxymodel/qqmlsortfilterproxymodel.h"

#include <QtQml/qqmlinfo.h>

namespace qqsfpm {

void SwitchRole::setDefaultRoleName(const QString &defaultRoleName)
{
    if (m_defaultRoleName == defaultRoleName)
        return;
    m_defaultRoleName = defaultRoleName;
    Q_EMIT defaultRoleNameChanged();
    invalidate();
}

void SwitchRole::setDefaultValue(const QVariant &defaultValue)
{
    if (m_defaultValue == defaultValue && m_defaultValue.isValid() == defaultValue.isValid())
        return;
    m_defaultValue = defaultValue;
    Q_EMIT defaultValueChanged();
    invalidate();
}

void SwitchRole::proxyModelCompleted(const QQmlSortFilterProxyModel &proxyModel)
{
    for (Filter *filter : filters())
        filter->proxyModelCompleted(proxyModel);
}

SwitchRoleAttached *SwitchRole::qmlAttachedProperties(QObject *object)
{
    return new SwitchRoleAttached(object);
}

QVariant SwitchRole::data(const QModelIndex &sourceIndex,
                          const QQmlSortFilterProxyModel &proxyModel)
{
    for (Filter *filter : filters()) {
        if (!filter->enabled() || !filter->filterAcceptsRow(sourceIndex, proxyModel))
            continue;
        // Looks without creating: onFilterAppended() has already had the object made.
        auto *attached = static_cast<SwitchRoleAttached *>(
                qmlAttachedPropertiesObject<SwitchRole>(filter, false));
        // An accepting filter without a value does not end the search: it causes a warning, and
        // the next filter is tried.
        if (attached && attached->value().isValid())
            return attached->value();
        QString filterText;
        QDebug(&filterText) << static_cast<QObject *>(filter);
        qmlWarning(this).noquote() << "No SwitchRole.value provided for this filter" << filterText;
    }
    // A default role name takes precedence over the default value.
    if (!m_defaultRoleName.isEmpty())
        return proxyModel.sourceData(sourceIndex, m_defaultRoleName);
    return m_defaultValue;
}

QQmlListProperty<Filter> SwitchRole::filtersListProperty()
{
    return FilterContainer::filtersListProperty(this);
}

void SwitchRole::onFilterAppended(Filter *filter)
{
    connect(filter, &Filter::invalidated, this, &SwitchRole::invalidate);
    // Creates the attached object if there is none yet, so that a value set later is noticed too.
    auto *attached
            = static_cast<SwitchRoleAttached *>(qmlAttachedPropertiesObject<SwitchRole>(filter));
    if (attached)
        connect(attached, &SwitchRoleAttached::valueChanged, this, &SwitchRole::invalidate);
    invalidate();
}

void SwitchRole::onFilterRemoved(Filter *filter)
{
    Q_UNUSED(filter)
    invalidate();
}

void SwitchRole::onFiltersCleared()
{
    invalidate();
}

} // namespace qqsfpm
